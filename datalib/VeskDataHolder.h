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
class IVeskCommoditySearch;
class IVeskTree;
class ICommodityRanking;
class ICommodityCDP;
class IVeskSelfSelectRepository;

// The market data services, made by their own library and handed to the holder.
struct SVeskDataServices {
  IVeskCommoditySearch* pSearch = nullptr;
  IVeskTree* pTree = nullptr;
  ICommodityRanking* pRanking = nullptr;
  ICommodityCDP* pCDP = nullptr;
  IVeskSelfSelectRepository* pSelfSelect = nullptr;
};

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
  IVeskCommoditySearch* GetCommoditySearch() const { return m_services.pSearch; }
  IVeskTree* GetTree() const { return m_services.pTree; }
  ICommodityRanking* GetCommodityRanking() const { return m_services.pRanking; }
  ICommodityCDP* GetCommodityCDP() const { return m_services.pCDP; }
  IVeskSelfSelectRepository* GetSelfSelectRepository() const { return m_services.pSelfSelect; }

  // Takes ownership of the given services (null members leave that service absent), replacing and
  // destroying any installed before. Ranking and CDP are initialised here, the tree gets the focus-node
  // switch; when the holder is already started they are started too. 1, or 0 without an initialised
  // holder or when a service fails to initialise or start (the services are then destroyed).
  int InstallServices(const SVeskDataServices& services);
  void CleanCDPCatchData();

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
  bool StartServices();
  void StopServices();
  void DestroyServices();

  static CVeskDataHolder* sm_pInstance;

  int m_bInitialized = 0;
  int m_bStarted = 0;
  int m_bServicesStarted = 0;
  CVeskDataSetting* m_pDataSetting = nullptr;
  CVeskCommodityRepository* m_pRepository = nullptr;
  CVeskCommodityGroupRepository* m_pGroupRepository = nullptr;
  CVeskMsgRepository* m_pMsgRepository = nullptr;
  CVeskDataMsgHandler* m_pMsgHandler = nullptr;
  CVeskSelfOperationData* m_pSelfOperationData = nullptr;
  SVeskDataServices m_services;
};
