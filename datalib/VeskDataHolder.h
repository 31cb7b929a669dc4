// The data holder: creates, starts, stops and destroys the in-process parts of the data model
// in a fixed order (data setting, commodity and group repositories, message repository, update
// fan-out, self-operation data). One instance per process, made by InitializeMDLib and destroyed
// by FinalizeMDLib; UI thread only.
#pragma once

#include "platform/WinTypes.h"

class CVeskDataSetting;
class CVeskCommodityRepository;
class CVeskCommodityGroupRepository;
class CVeskMsgRepository;
class CVeskDataMsgHandler;
class CVeskSelfOperationData;

class CVeskDataHolder {
 public:
  static int CreateInstance();
  static int DestroyInstance();
  static CVeskDataHolder* Instance() { return sm_pInstance; }

  int Initialize();
  int Finalize();
  int Start();
  int Stop();
  int IsInitialized() const { return m_bInitialized; }
  int IsStarted() const { return m_bStarted; }

  CVeskDataSetting* GetDataSetting() const { return m_pDataSetting; }
  CVeskCommodityRepository* GetRepository() const { return m_pRepository; }
  CVeskCommodityGroupRepository* GetGroupRepository() const { return m_pGroupRepository; }
  CVeskMsgRepository* GetMsgRepository() const { return m_pMsgRepository; }
  CVeskDataMsgHandler* GetMsgHandler() const { return m_pMsgHandler; }
  CVeskSelfOperationData* GetSelfOperationData() const { return m_pSelfOperationData; }

 private:
  CVeskDataHolder() = default;
  ~CVeskDataHolder();
  CVeskDataHolder(const CVeskDataHolder&) = delete;
  CVeskDataHolder& operator=(const CVeskDataHolder&) = delete;

  int InitializeDataSetting();
  int InitializeRepository();
  int InitializeGroupRepository();
  int InitializeMsgRepository();
  int InitializeMsgHandler();
  int InitSelfOperationData();
  void FinalizeParts();
  void StopParts();

  static CVeskDataHolder* sm_pInstance;

  int m_bInitialized = 0;
  int m_bStarted = 0;
  CVeskDataSetting* m_pDataSetting = nullptr;
  CVeskCommodityRepository* m_pRepository = nullptr;
  CVeskCommodityGroupRepository* m_pGroupRepository = nullptr;
  CVeskMsgRepository* m_pMsgRepository = nullptr;
  CVeskDataMsgHandler* m_pMsgHandler = nullptr;
  CVeskSelfOperationData* m_pSelfOperationData = nullptr;
};
