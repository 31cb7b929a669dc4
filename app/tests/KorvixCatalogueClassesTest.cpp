// Every row of the panel catalogue against the classes the program holds: a row opens the class
// it names, but for the pages named as placeholders (KorvixAppTestSupport.cpp). A row whose
// family table forgot its class, or that spells the class otherwise, fails here; so does a
// placeholder name whose page has since been built, or that no row gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KorvixAppTestSupport.h"
#include "PanelCatalogue.h"
#include "PanelRegistry.h"

namespace {

TEST(PanelCatalogueInProgram, EveryRowOpensTheClassItNamesButTheNamedPlaceholders) {
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  ASSERT_GT(rowCount, 0u);
  PanelRegistry& registry = PanelRegistry::Instance();
  std::set<std::string> rowClasses;
  for (size_t i = 0; i < rowCount; ++i) {
    const PanelCatalogueRow& row = rows[i];
    SCOPED_TRACE(std::string(row.code) + " " + row.className);
    rowClasses.insert(row.className);
    CRuntimeClass* viewClass = registry.GetViewClass(row.id);
    ASSERT_NE(viewClass, nullptr) << "the row is not in the registry";
    if (KorvixTest::OpensAsPlaceholder(row.className)) {
      EXPECT_FALSE(registry.HasOwnViewClass(row.id)) << "built now: no longer a placeholder";
      EXPECT_EQ(viewClass, RUNTIME_CLASS(CKorvixPanelPlaceholderView));
    } else {
      EXPECT_TRUE(registry.HasOwnViewClass(row.id)) << "the program has no class of this name";
      EXPECT_STREQ(viewClass->m_lpszClassName, row.className);
    }
  }
  for (const std::string& page : KorvixTest::PlaceholderPages())
    EXPECT_TRUE(rowClasses.count(page)) << page << " is named as a placeholder but no row gives it";
}

}  // namespace
