#include "VeskDataHolder.h"

#include <new>

#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CVeskDataSetting.h"
#include "CVeskMsgRepository.h"
#include "CommodityHelperContext.h"
#include "IVeskDataHandler.h"
#include "VeskDataInterface.h"
#include "VeskDataMsgHandler.h"
#include "VeskSelfOperationData.h"
#include "services/ICommodityCDP.h"
#include "services/ICommodityRanking.h"
#include "services/IVeskCommoditySearch.h"
#include "services/IVeskSelfSelectRepository.h"
#include "services/IVeskTree.h"

CVeskDataHolder* CVeskDataHolder::sm_pInstance = nullptr;

namespace {

constexpr HRESULT kAlreadyInitialized = static_cast<HRESULT>(0x800704DFu);
constexpr HRESULT kInvalidState = static_cast<HRESULT>(0x8007000Du);
constexpr HRESULT kHolderOutOfMemory = static_cast<HRESULT>(0x80070008u);

// What the commodity helpers ask of the quote-server side, answered by the data handler.
class CHandlerDataSource : public ICommodityDataSource {
 public:
  BOOL QueryMarketProfile(int32_t marketType, int32_t kind, LONG& value) override {
    IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler();
    return handler ? handler->QueryMarketProfile(marketType, kind, &value) : FALSE;
  }
  BOOL QueryINTTradeDay(const CVeskCommodity* commodity, WORD& year, BYTE& month, BYTE& day) override {
    IVeskDataHandler* handler = VeskDataLib::GetMDLibDataHandler();
    return handler && commodity
               ? handler->QueryINTTradeDay(static_cast<int>(commodity->GetCommodityID()), &year, &month, &day)
               : FALSE;
  }
  LONG GetPushTime() override { return VeskDataLib::GetTime(); }
};

CHandlerDataSource g_dataSource;

template <class T>
T* Allocate() {
  T* part = new (std::nothrow) T();
  if (!part) VeskDataLib::SetMDLibLastError(kHolderOutOfMemory, nullptr);
  return part;
}

}  // namespace

int CVeskDataHolder::CreateInstance() {
  if (sm_pInstance) return 1;
  sm_pInstance = new (std::nothrow) CVeskDataHolder();
  return sm_pInstance ? 1 : 0;
}

int CVeskDataHolder::DestroyInstance() {
  if (!sm_pInstance) return 1;
  delete sm_pInstance;
  sm_pInstance = nullptr;
  return 1;
}

CVeskDataHolder::~CVeskDataHolder() {
  if (m_bStarted) Stop();
  if (m_bInitialized) Finalize();
  FinalizeParts();  // parts left over from a failed Initialize
}

int CVeskDataHolder::InitializeDataSetting() {
  if (m_pDataSetting) return 0;
  m_pDataSetting = Allocate<CVeskDataSetting>();
  if (!m_pDataSetting) return 0;
  if (!m_pDataSetting->Initialize()) {
    delete m_pDataSetting;
    m_pDataSetting = nullptr;
    return 0;
  }
  return 1;
}

int CVeskDataHolder::InitializeRepository() {
  if (m_pRepository) return 0;
  m_pRepository = Allocate<CVeskCommodityRepository>();
  if (!m_pRepository) return 0;
  m_pRepository->SetInitialized(TRUE);
  return 1;
}

int CVeskDataHolder::InitializeGroupRepository() {
  if (m_pGroupRepository) return 0;
  m_pGroupRepository = Allocate<CVeskCommodityGroupRepository>();
  if (!m_pGroupRepository) return 0;
  m_pGroupRepository->SetCommodityRepository(m_pRepository);
  m_pGroupRepository->SetInitialized(TRUE);
  return 1;
}

int CVeskDataHolder::InitializeMsgRepository() {
  if (m_pMsgRepository) return 0;
  m_pMsgRepository = Allocate<CVeskMsgRepository>();
  if (!m_pMsgRepository) return 0;
  m_pMsgRepository->SetCommodityRepository(m_pRepository);
  if (!m_pMsgRepository->Initialize()) {
    delete m_pMsgRepository;
    m_pMsgRepository = nullptr;
    return 0;
  }
  return 1;
}

int CVeskDataHolder::InitializeMsgHandler() {
  if (m_pMsgHandler) return 0;
  m_pMsgHandler = Allocate<CVeskDataMsgHandler>();
  if (!m_pMsgHandler) return 0;
  m_pMsgHandler->SetCommodityRepository(m_pRepository);
  m_pMsgHandler->SetDataHandlerSource(&VeskDataLib::GetMDLibDataHandler);
  if (!m_pMsgHandler->Initialize(m_pDataSetting ? m_pDataSetting->GetRegisterTriggerCacheTime() : 0)) {
    delete m_pMsgHandler;
    m_pMsgHandler = nullptr;
    return 0;
  }
  return 1;
}

int CVeskDataHolder::InitSelfOperationData() {
  if (m_pSelfOperationData) return 0;
  m_pSelfOperationData = Allocate<CVeskSelfOperationData>();
  if (!m_pSelfOperationData) return 0;
  m_pSelfOperationData->SetCommodityRepository(m_pRepository);
  if (m_pDataSetting) m_pSelfOperationData->SetRiskFreeInterestRate(m_pDataSetting->GetRiskFreeInterestRate());
  if (!m_pSelfOperationData->Initialize()) {
    delete m_pSelfOperationData;
    m_pSelfOperationData = nullptr;
    return 0;
  }
  return 1;
}

int CVeskDataHolder::Initialize() {
  if (m_bInitialized) {
    VeskDataLib::SetMDLibLastError(kAlreadyInitialized, nullptr);
    return 0;
  }
  if (InitializeDataSetting() && InitializeRepository() && InitializeGroupRepository() && InitializeMsgRepository() &&
      InitializeMsgHandler() && InitSelfOperationData()) {
    m_bInitialized = 1;
    return 1;
  }
  FinalizeParts();
  return 0;
}

void CVeskDataHolder::FinalizeParts() {
  DestroyServices();
  if (m_pSelfOperationData) {
    m_pSelfOperationData->Finalize();
    delete m_pSelfOperationData;
    m_pSelfOperationData = nullptr;
  }
  if (m_pMsgHandler) {
    m_pMsgHandler->Finalize();
    delete m_pMsgHandler;
    m_pMsgHandler = nullptr;
  }
  if (m_pMsgRepository) {
    m_pMsgRepository->Finalize();
    delete m_pMsgRepository;
    m_pMsgRepository = nullptr;
  }
  if (m_pGroupRepository) {
    m_pGroupRepository->Clear();
    delete m_pGroupRepository;
    m_pGroupRepository = nullptr;
  }
  if (m_pRepository) {
    m_pRepository->Clear();
    delete m_pRepository;
    m_pRepository = nullptr;
  }
  if (m_pDataSetting) {
    m_pDataSetting->Finalize();
    delete m_pDataSetting;
    m_pDataSetting = nullptr;
  }
}

int CVeskDataHolder::Finalize() {
  if (!m_bInitialized) {
    VeskDataLib::SetMDLibLastError(kInvalidState, nullptr);
    return 0;
  }
  FinalizeParts();
  m_bInitialized = 0;
  return 1;
}

int CVeskDataHolder::Start() {
  if (m_bStarted) {
    VeskDataLib::SetMDLibLastError(kInvalidState, nullptr);
    return 0;
  }
  bool ok = m_pDataSetting && m_pDataSetting->Start();
  if (ok && m_pRepository && m_pRepository->IsInitialized() && !m_pRepository->IsStarted())
    m_pRepository->SetStarted(TRUE);
  else
    ok = false;
  if (ok && m_pGroupRepository && m_pGroupRepository->IsInitialized() && !m_pGroupRepository->IsStarted())
    m_pGroupRepository->SetStarted(TRUE);
  else
    ok = false;
  ok = ok && m_pMsgRepository && m_pMsgRepository->Start();
  ok = ok && m_pMsgHandler && m_pMsgHandler->Start();
  ok = ok && m_pSelfOperationData && m_pSelfOperationData->Start();
  if (!ok) {
    StopParts();
    return 0;
  }
  CommodityHelper::SetRepositories(m_pRepository, m_pGroupRepository);
  CommodityHelper::SetDataSource(&g_dataSource);
  if (!StartServices()) {
    CommodityHelper::SetDataSource(nullptr);
    CommodityHelper::SetRepositories(nullptr, nullptr);
    StopParts();
    VeskDataLib::SetMDLibLastError(kInvalidState, nullptr);
    return 0;
  }
  m_bStarted = 1;
  return 1;
}

void CVeskDataHolder::StopParts() {
  if (m_pSelfOperationData && m_pSelfOperationData->IsStarted()) m_pSelfOperationData->Stop();
  StopServices();
  if (m_pMsgHandler && m_pMsgHandler->IsStarted()) m_pMsgHandler->Stop();
  if (m_pMsgRepository && m_pMsgRepository->IsStarted()) m_pMsgRepository->Stop();
  if (m_pGroupRepository && m_pGroupRepository->IsStarted()) m_pGroupRepository->SetStarted(FALSE);
  if (m_pRepository && m_pRepository->IsStarted()) m_pRepository->SetStarted(FALSE);
  if (m_pDataSetting && m_pDataSetting->IsStarted()) m_pDataSetting->Stop();
}

int CVeskDataHolder::Stop() {
  if (!m_bStarted) {
    VeskDataLib::SetMDLibLastError(kInvalidState, nullptr);
    return 0;
  }
  CommodityHelper::SetDataSource(nullptr);
  CommodityHelper::SetRepositories(nullptr, nullptr);
  StopParts();
  m_bStarted = 0;
  return 1;
}

// The services stop before the parts they read, ranking before CDP, in the reverse of creation.
void CVeskDataHolder::StopServices() {
  if (!m_bServicesStarted) return;
  m_bServicesStarted = 0;
  if (m_services.pSelfSelect) m_services.pSelfSelect->Stop();
  if (m_services.pRanking) m_services.pRanking->Stop();
  if (m_services.pCDP) m_services.pCDP->Stop();
  if (m_services.pTree) m_services.pTree->Stop();
  if (m_services.pSearch) m_services.pSearch->Stop();
}

// A service that fails to start stops the ones started before it.
bool CVeskDataHolder::StartServices() {
  m_bServicesStarted = 1;
  bool ok = !m_services.pSearch || m_services.pSearch->Start();
  ok = ok && (!m_services.pTree || m_services.pTree->Start());
  if (ok && m_services.pRanking) {
    int maxCount = m_pDataSetting ? m_pDataSetting->GetCommodityRankingMaxCount() : 0;
    if (maxCount) m_services.pRanking->SetMaxCount(maxCount);
    ok = m_services.pRanking->Start() != 0;
  }
  ok = ok && (!m_services.pCDP || m_services.pCDP->Start());
  ok = ok && (!m_services.pSelfSelect || m_services.pSelfSelect->Start());
  if (!ok) StopServices();
  return ok;
}

void CVeskDataHolder::DestroyServices() {
  SVeskDataServices& s = m_services;
  delete s.pSelfSelect;
  if (s.pRanking) s.pRanking->Finalize();
  delete s.pRanking;
  if (s.pCDP) s.pCDP->Finalize();
  delete s.pCDP;
  delete s.pTree;
  delete s.pSearch;
  s = SVeskDataServices();
}

int CVeskDataHolder::InstallServices(const SVeskDataServices& services) {
  if (!m_bInitialized) {  // never initialised, so nothing to finalise
    delete services.pSelfSelect;
    delete services.pRanking;
    delete services.pCDP;
    delete services.pTree;
    delete services.pSearch;
    return 0;
  }
  StopServices();
  DestroyServices();
  m_services = services;
  if (m_services.pTree) {
    int enabled = m_pDataSetting ? m_pDataSetting->GetEnableFavoriteFocusNode() : 0;
    m_services.pTree->SetFocusNodeEnabled(enabled);
  }
  bool ok = !m_services.pRanking || m_services.pRanking->Initialize();
  ok = ok && (!m_services.pCDP || m_services.pCDP->Initialize());
  if (ok && m_bStarted) ok = StartServices();
  if (!ok) {
    DestroyServices();
    VeskDataLib::SetMDLibLastError(kInvalidState, nullptr);
    return 0;
  }
  return 1;
}

void CVeskDataHolder::CleanCDPCatchData() {
  if (m_services.pCDP) m_services.pCDP->CleanCDPCatchData();
}
