// Every row of the panel catalogue against the classes the program holds: a row opens the class
// it names, but for the pages named as placeholders (KorvixAppTestSupport.cpp). A row whose
// family table forgot its class, or that spells the class otherwise, fails here; so does a
// placeholder name whose page has since been built, or that no row gives.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CKorvixBaseView.h"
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

// Each panel's class answers with the number of its own row: the caption, the panel log, the
// help page and the usage count name the page by it.
TEST(PanelCatalogueInProgram, EveryPanelClassNamesItsOwnRow) {
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  PanelRegistry& registry = PanelRegistry::Instance();
  std::set<std::string> others;
  for (size_t i = 0; i < rowCount; ++i) {
    const PanelCatalogueRow& row = rows[i];
    SCOPED_TRACE(std::string(row.code) + " " + row.className);
    CRuntimeClass* viewClass = registry.GetViewClass(row.id);
    ASSERT_NE(viewClass, nullptr);
    if (!viewClass->IsDerivedFrom(RUNTIME_CLASS(CKorvixBaseView))) {
      others.insert(row.className);
      continue;
    }
    CObject* object = viewClass->CreateObject();
    ASSERT_NE(object, nullptr);
    auto* view = dynamic_cast<CKorvixBaseView*>(object);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetPanelIdentity(), nullptr);
    EXPECT_EQ(view->GetPanelIdentity()->GetPanelId(), row.id);
    EXPECT_EQ(view->GetIdentityObject(), view->GetPanelIdentity());
    delete object;
  }
  // The placeholder view and the clear's waiting page are plain views: no bar, no subscriptions.
  EXPECT_EQ(others, (std::set<std::string>{"CDummyView", "CKorvixClearPanel"}));
}

}  // namespace
