#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "BaseLibTestFolders.h"
#include "CVeskModuleMgr.h"
#include "ConfigPaths.h"

namespace {

HWND Frame(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(0x1000 + n)); }

class ModuleMgrTest : public BaseLibFolderTest {
 protected:
  std::string ModuleDir() const { return VeskConfig::GetPublicModuleDir(); }

  // Builds a plug-in with the six exports; false when no compiler is at hand.
  bool BuildPlugin(const std::string& path, int id, unsigned long long version, int refCount) {
    const std::string source = PathIn("plugin.cpp");
    VeskTest::WriteFile(source,
                        "#include <cstdint>\n"
                        "static char runtimeClass[64];\n"
                        "extern \"C\" uint16_t GetID() { return " + std::to_string(id) + "; }\n"
                        "extern \"C\" const char* GetName() { return \"Plug\"; }\n"
                        "extern \"C\" const char* GetBrief() { return \"A test plug-in\"; }\n"
                        "extern \"C\" uint64_t GetVer() { return " + std::to_string(version) + "ULL; }\n"
                        "extern \"C\" void* GetRuntimeClass() { return runtimeClass; }\n"
                        "extern \"C\" uint32_t GetRefCount() { return " + std::to_string(refCount) + "; }\n");
    return VeskTest::RunTool({"g++", "-shared", "-fPIC", "-o", path, source}) == 0;
  }
};

TEST_F(ModuleMgrTest, GroupsKeepIdentifierOrderAndQueueKeepsInsertionOrder) {
  CVeskModuleMgr mgr;
  ASSERT_TRUE(mgr.InsertDummyModuleInfo(2105, "E", nullptr));
  ASSERT_TRUE(mgr.InsertDummyModuleInfo(2101, "A", "brief"));
  ASSERT_TRUE(mgr.InsertDummyModuleInfo(2103, "C", nullptr));
  ASSERT_TRUE(mgr.InsertHyperLinkModuleInfo(3300, "Web", "https://example.invalid/", nullptr));
  EXPECT_FALSE(mgr.InsertDummyModuleInfo(2103, "again", nullptr));
  EXPECT_FALSE(mgr.InsertDummyModuleInfo(10000, "too big", nullptr));

  uint16_t ids[8] = {};
  ASSERT_EQ(mgr.GetModuleGroupID(21, ids, 8), 3);
  EXPECT_EQ(ids[0], 2101);
  EXPECT_EQ(ids[1], 2103);
  EXPECT_EQ(ids[2], 2105);
  EXPECT_EQ(mgr.GetModuleGroupID(21, ids, 2), 2);
  EXPECT_EQ(mgr.GetModuleGroupID(21, nullptr, 8), 0);
  EXPECT_EQ(mgr.GetModuleGroupIDCount(22), 0);
  EXPECT_EQ(mgr.GetModuleGroupCount(), 2);
  EXPECT_EQ(mgr.GetModuleInfo(0)->GetID(), 2105);
  EXPECT_EQ(mgr.GetModuleInfo(4), nullptr);

  const CVeskModuleInfo* dummy = mgr.FindModuleInfo(2101);
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(dummy->IsDummy());
  EXPECT_STREQ(dummy->GetBrief(), "brief");
  EXPECT_EQ(dummy->GetRefCount(), 0u);
  const CVeskModuleInfo* link = mgr.FindModuleInfo(3300);
  EXPECT_TRUE(link->IsHyperLink());
  EXPECT_EQ(link->GetRefCount(), 0xFFFFFFFFu);

  // Freeing drops the dummies and keeps the hyperlink.
  mgr.FreeModuleInfo();
  EXPECT_EQ(mgr.GetModuleInfoCount(), 1);
  EXPECT_EQ(mgr.GetModuleGroupIDCount(21), 0);
  EXPECT_TRUE(mgr.ExistModuleInfo(3300));
}

TEST_F(ModuleMgrTest, FramesCountInstancesAndUsage) {
  CVeskModuleMgr mgr;
  EXPECT_STREQ(mgr.GetModuleUtilityRateXMLSing().GetString(), "");
  EXPECT_FALSE(mgr.AppendModuleToFrame(Frame(1), 2101));
  ASSERT_TRUE(mgr.InsertFrameToMgr(Frame(1)));
  ASSERT_TRUE(mgr.AppendModuleToFrame(Frame(1), 2101));
  ASSERT_TRUE(mgr.AppendModuleToFrame(Frame(1), 2101));
  ASSERT_TRUE(mgr.AppendModuleToFrame(Frame(1), 105));
  ASSERT_TRUE(mgr.RemoveModuleFromFrame(Frame(1), 2101));
  EXPECT_TRUE(mgr.IsModuleExistInFrame(Frame(1), 2101));
  ASSERT_TRUE(mgr.RemoveModuleFromFrame(Frame(1), 2101));
  EXPECT_FALSE(mgr.IsModuleExistInFrame(Frame(1), 2101));
  EXPECT_TRUE(mgr.IsModuleExistInFrame(Frame(1), 105));
  EXPECT_FALSE(mgr.IsModuleExistInFrame(Frame(2), 105));
  // No limits file read: every creation is allowed.
  EXPECT_TRUE(mgr.IsAllowCreateModule(Frame(9), 4321));
  EXPECT_STREQ(mgr.GetModuleUtilityRateXMLSing().GetString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><UtilityRate>"
               "<Module id=\"105\" Times=\"1\" /><Module id=\"2101\" Times=\"2\" /></UtilityRate>");
  ASSERT_TRUE(mgr.DeleteFrameFromMgr(Frame(1)));
  EXPECT_FALSE(mgr.RemoveModuleFromFrame(Frame(1), 105));
}

TEST_F(ModuleMgrTest, CreationLimitsFromTheLimitsFile) {
  VeskTest::WriteFile(EtcFile("ModuleCreate.xml"),
                      "<?xml version=\"1.0\"?>\n<Vesk>\n  <Module id=\"2101\">11</Module>\n"
                      "  <!-- five -->\n  <Module id=\"2102\">101</Module>\n"
                      "  <Module id=\"2103\">12</Module>\n  <Module id=\"2104\">1111</Module>\n"
                      "  <Module id=\"2101\">1</Module>\n</Vesk>\n");
  CVeskModuleMgr mgr;
  mgr.SetLoadCreateLimit(TRUE);
  ASSERT_EQ(mgr.Initialize(), 1);
  ASSERT_TRUE(mgr.IsLimitConditionReady());
  for (uint16_t id : {2101, 2102, 2103, 2104, 2105}) mgr.InsertDummyModuleInfo(id, "m", nullptr);
  mgr.InsertFrameToMgr(Frame(1));
  EXPECT_FALSE(mgr.IsAllowCreateModule(Frame(2), 2101));  // unregistered frame
  int created = 0;
  while (mgr.IsAllowCreateModule(Frame(1), 2101) && created < 10) {
    mgr.AppendModuleToFrame(Frame(1), 2101);
    ++created;
  }
  EXPECT_EQ(created, 3);  // binary 11; the later entry for 2101 does not replace it
  created = 0;
  while (mgr.IsAllowCreateModule(Frame(1), 2102) && created < 10) {
    mgr.AppendModuleToFrame(Frame(1), 2102);
    ++created;
  }
  EXPECT_EQ(created, 5);
  EXPECT_FALSE(mgr.IsAllowCreateModule(Frame(1), 2103));  // "12" is no binary text
  EXPECT_FALSE(mgr.IsAllowCreateModule(Frame(1), 2104));  // more than three digits
  EXPECT_FALSE(mgr.IsAllowCreateModule(Frame(1), 2105));  // not listed
  // The limits survive a finalisation.
  ASSERT_EQ(mgr.Finalize(), 1);
  EXPECT_TRUE(mgr.IsLimitConditionReady());
}

TEST_F(ModuleMgrTest, LimitsFileWithoutModulesRefusesEverything) {
  VeskTest::WriteFile(EtcFile("ModuleCreate.xml"), "<Vesk><Other id=\"1\"/></Vesk>");
  CVeskModuleMgr mgr;
  mgr.SetLoadCreateLimit(TRUE);
  mgr.Initialize();
  EXPECT_TRUE(mgr.IsLimitConditionReady());
  mgr.InsertDummyModuleInfo(2101, "m", nullptr);
  mgr.InsertFrameToMgr(Frame(1));
  EXPECT_FALSE(mgr.IsAllowCreateModule(Frame(1), 2101));

  VeskTest::WriteFile(EtcFile("ModuleCreate.xml"), "<Vesk><Module id=\"2101\">1</Module>");
  CVeskModuleMgr broken;
  broken.SetLoadCreateLimit(TRUE);
  broken.Initialize();
  EXPECT_FALSE(broken.IsLimitConditionReady());
}

TEST_F(ModuleMgrTest, PluginsLoadOnlyFromTheTrustedModuleFolder) {
  ASSERT_TRUE(Platform::CreateFolderTree(ModuleDir().c_str()));
  chmod(ModuleDir().c_str(), 0755);
  if (!BuildPlugin(ModuleDir() + "/good.so", 2201, 0x0001000200030004ULL, 0)) GTEST_SKIP() << "no g++";
  ASSERT_TRUE(BuildPlugin(ModuleDir() + "/system.so", 1999, 1, 0));
  ASSERT_TRUE(BuildPlugin(ModuleDir() + "/noversion.so", 2202, 0, 0));
  ASSERT_TRUE(BuildPlugin(ModuleDir() + "/busy.so", 2203, 1, 2));
  ASSERT_TRUE(BuildPlugin(ModuleDir() + "/shared.so", 2204, 1, 0));
  chmod((ModuleDir() + "/shared.so").c_str(), 0666);
  VeskTest::WriteFile(ModuleDir() + "/junk.so", "not a shared object");
  chmod((ModuleDir() + "/junk.so").c_str(), 0644);

  CVeskModuleMgr mgr;
  Platform::CreateFolderTree(PathIn("elsewhere").c_str());
  EXPECT_FALSE(mgr.InsertModuleDirectory(PathIn("elsewhere").c_str()));
  EXPECT_FALSE(mgr.InsertModuleDirectory(PathIn("missing").c_str()));
  ASSERT_TRUE(mgr.InsertModuleDirectory(ModuleDir().c_str()));
  EXPECT_FALSE(mgr.InsertModuleDirectory(ModuleDir().c_str()));
  mgr.LoadModuleInfo();

  EXPECT_EQ(mgr.GetModuleInfoCount(), 1);
  const CVeskModuleInfo* module = mgr.FindModuleInfo(2201);
  ASSERT_NE(module, nullptr);
  EXPECT_STREQ(module->GetName(), "Plug");
  EXPECT_EQ(module->GetVersionMajor(), 1);
  EXPECT_EQ(module->GetVersionBuild(), 4);
  EXPECT_NE(module->GetRuntimeClass(), nullptr);
  EXPECT_EQ(module->GetRefCount(), 0u);
  EXPECT_FALSE(module->IsDummy());

  bool sharedRefused = false;
  for (const CString& refusal : mgr.GetRefusals())
    if (refusal.Find("shared.so") >= 0 && refusal.Find("writable by others") >= 0) sharedRefused = true;
  EXPECT_TRUE(sharedRefused);
  EXPECT_FALSE(mgr.ExistModuleInfo(2204));

  // A plug-in nobody uses is unloaded and loaded again on refresh.
  mgr.RefreshModuleInfo();
  EXPECT_TRUE(mgr.ExistModuleInfo(2201));
  EXPECT_EQ(mgr.GetModuleInfoCount(), 1);
}

}  // namespace
