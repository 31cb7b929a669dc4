// CKorvixSHRankQuotaReport: the Shanghai and Shenzhen rank quote report: the rows of one ranking of the data library's ranking
// service as delivered, unknown identifiers included, refreshed on every new ranking. UI thread.
#pragma once

#include "CKorvixSHQuotaReport.h"
#include "KorvixDeliveredRankReport.h"

KORVIX_DELIVERED_RANK_REPORT(CKorvixSHRankQuotaReport, CKorvixSHQuotaReport)
