// CTAPriceLayerPane: the price panes with a price grid and axis of their own (the Bollinger band
// and channel-line panes): the grid whose step is snapped to the commodity's ticks, the axis
// labels cut to whole units where the snap did, the close as the drawing objects' flag point,
// and the page's turning points with their label colours. UI thread; owned with its pane.
#pragma once

#include "CTAOscillatorPane.h"
#include "TAPriceLayers.h"

class CTAPriceLayerPane : public CTAOscillatorPane {
 public:
  int GetFlagPoint(long index, CPoint& point) override { return TAPriceLayers::GetClosePoint(*this, index, point); }
  void DrawGrid(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;

  const TAPriceLayers::STurningPoints& GetTurningPoints() const { return m_sTurning; }

 protected:
  // The page records' highest high and lowest low, of the records with a close; false when there
  // is none. After a live tick that changed only the newest record (TakeTickPass) only that
  // record is read, against the other records' extremes kept from the last whole scan.
  bool PageBarExtremes(long& high, long& low);
  // The same extremes by the range rule: a flat range widened by 10 each side, and 100 to 0 (and
  // false, the caller then empties its series) when no record has a close.
  bool PageBarRange(long& high, long& low);
  // The page's turning points (earlier extreme slots kept), for a whole page: their pass over the
  // records also gives the extremes that PageBarExtremes takes next.
  void FindPageTurningPoints();
  // The parameter file into `setting`, and the candle and high/low label colours of the palette.
  void LoadSettingsAndColours(CVeskSetting& setting);

  // The label values follow the scale's half-log reading (channel line) instead of the rule's value.
  bool m_bHalfLogAxisLabels = false;
  TAPriceLayers::STurningPoints m_sTurning;
  COLORREF m_crCandle[3] = {0, 0, 0};
  COLORREF m_crHighLabel = 0;
  COLORREF m_crLowLabel = 0;

 private:
  unsigned m_nBarRangeSerial = 0;
  bool m_bBarOthersFound = false;
  long m_nBarOthersHigh = 0;
  long m_nBarOthersLow = 0;
  // The extremes the last FindPageTurningPoints gave, for the whole page of that serial.
  TAPriceLayers::STradedExtremes m_sTraded;
  unsigned m_nTradedSerial = 0;
};
