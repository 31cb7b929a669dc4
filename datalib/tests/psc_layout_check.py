"""Checks the quote peer's payload encoders against the decoders' message layouts.

usage: psc_layout_check.py LAYOUTS PEER_FOLDER

LAYOUTS holds one line per layout field, as the data library's test writes them:
    channel type min_length decoder member offset form bit
(member "-" for a message without a field table). For every message the peer's encoder is called
with a distinct number for each argument; each field must read back, at its offset in its form,
the number of the argument that carries it, and follow it when only that argument's number changes
(so a packed field is not matched by its neighbour's bits); a fixed-size message's payload must
be as long as the layout's least length. A message with no case below fails, so a new layout gets one.
Prints one line per difference and exits 1 when there is any."""

import struct
import sys

FORMS = {'Int16': '<h', 'Int32': '<i', 'UInt32': '<I', 'Price': '<i', 'UInt8': '<B', 'UInt16': '<H', 'Time3': '<3B',
         'Low29': '<I', 'Top3': '<I'}
# What a form makes of the bytes struct reads.
VALUES = {'Time3': lambda h, m, s: h << 16 | m << 8 | s, 'Low29': lambda w: w & 0x1FFFFFFF, 'Top3': lambda w: w >> 29}
# Every case's payload that the server key leads carries market 7, system number 9.
KEY = {'MarketId': lambda n: 7, 'SysId': lambda n: 9}


def hms_value(n):
    return n['hour'] << 16 | n['minute'] << 8 | n['second']


def cases(ch):
    """(channel, type) -> (payload from numbered arguments, {member: argument or what the
    numbered arguments make of it}, fixed size)."""
    def keyed(encoder, names, hms=None, **fixed):
        # market and system number first, then the named arguments, each numbered (a time as
        # numbered hour, minute and second)
        def build(n):
            times = {hms: (n['hour'], n['minute'], n['second'])} if hms else {}
            return encoder(7, 9, **{name: n[name] for name in names}, **times, **fixed)
        return build

    headline = lambda n: ch.headline((n['hour'], n['minute'], n['second']), n['key'], 'headline')
    headline_carried = {'Hour': 'hour', 'Minute': 'minute', 'Second': 'second', 'Key': 'key'}
    def keyed_none(encoder, names):
        # a payload without a server key: only the named arguments, each numbered
        return lambda n: encoder(*[n[name] for name in names])

    f9_values = lambda n: [0] * n['value_count']
    f9_carried = {'Header': 'header', 'ValueCount': 'value_count'}
    hms = lambda n: (n['hour'], n['minute'], n['second'])
    hms_carried = {'Hour': 'hour', 'Minute': 'minute', 'Second': 'second'}
    minute = lambda n: ch.minute(hms(n), n['index'], deals=n['deals'], volume=n['volume'], value=n['value'],
                                 status=n['status'], inner=n['inner'], outer=n['outer'], non_confirm=n['non_confirm'],
                                 inner_count=n['inner_count'], outer_count=n['outer_count'])
    minute_carried = {'Time': hms_value, 'Index': 'index', 'Deals': 'deals', 'TradeVolume': 'volume',
                      'TradeValue': 'value', 'PriceStatus': 'status', 'InnerVolume': 'inner', 'OuterVolume': 'outer',
                      'NonConfirmVolume': 'non_confirm', 'InnerCount': 'inner_count', 'OuterCount': 'outer_count'}
    count_members = ['NonDealCount', 'CeilingCount', 'RisesCount', 'UnChgCount', 'FallsCount', 'FloorCount']
    counts = ['non_deal', 'ceiling', 'rises', 'unchanged', 'falls', 'floor']
    entrust_members = ['BidVolume', 'BidOrders', 'AskVolume', 'AskOrders', 'TickVolume', 'TradeOrders', 'Index',
                       'TradeValue', 'TradeVolume']
    entrust = ['bid_volume', 'bid_orders', 'ask_volume', 'ask_orders', 'tick_volume', 'trade_orders', 'index',
               'trade_value', 'trade_volume']
    entrust_carried = dict(hms_carried, **dict(zip(entrust_members, entrust)))
    best5_blocks = [('BestAskVolume', 'ask_vol'), ('BestAskPrice', 'ask_px'), ('BestBidVolume', 'bid_vol'),
                    ('BestBidPrice', 'bid_px')]
    best5_cells = lambda n: [[n['%s%d' % (name, level)] for level in range(1, 6)] for _, name in best5_blocks]
    best5_carried = {'%s%d' % (member, level): '%s%d' % (name, level)
                     for member, name in best5_blocks for level in range(1, 6)}
    best5 = lambda n: ch.c17m1(7, 9, *best5_cells(n))
    return {
        (17, 1): (best5, best5_carried, True),
        (17, 2): (lambda n: ch.c17m2(7, 9, {}, mask=n['mask']), {'CellMask': 'mask'}, False),
        (19, 1): (keyed(ch.c19m1, ['bid', 'ask', 'bid_vol', 'ask_vol']),
                  {'BestBidPrice1': 'bid', 'BestAskPrice1': 'ask', 'BestBidVolume1': 'bid_vol',
                   'BestAskVolume1': 'ask_vol'}, True),
        (21, 1): (keyed(ch.c21m1, ['term_high', 'term_low', 'bid_orders', 'bid_volume', 'ask_orders', 'ask_volume',
                                   'bid_deals', 'ask_deals', 'basis', 'open_interest', 'settlement']),
                  {'TermHighPrice': 'term_high', 'TermLowPrice': 'term_low', 'AccBidOrders': 'bid_orders',
                   'AccBidVolume': 'bid_volume', 'AccAskOrders': 'ask_orders', 'AccAskVolume': 'ask_volume',
                   'AccBidDealOrders': 'bid_deals', 'AccAskDealOrders': 'ask_deals', 'Basis': 'basis',
                   'OpenInterest': 'open_interest', 'SettlementPrice': 'settlement'}, True),
        (23, 1): (keyed(ch.c23m1, ['slot', 'indicator', 'index', 'change', 'value']),
                  {'Slot': 'slot', 'ForeIndicator': 'indicator', 'ForeIndicatorIndex': 'index',
                   'DiffForeIndicator': 'change', 'ForeIndicatorValue': 'value'}, True),
        (23, 2): (lambda n: ch.c23m2(7, 9, [(n['change'], n['value'])], count=n['count']),
                  {'Count': 'count', 'DiffForeIndicator': 'change', 'ForeIndicatorValue': 'value'}, False),
        (24, 1): (lambda n: ch.c24m1(7, n['bid_volume'], n['ask_volume'], n['bid_orders'], n['ask_orders']),
                  {'BidVolume': 'bid_volume', 'AskVolume': 'ask_volume', 'BidOrders': 'bid_orders',
                   'AskOrders': 'ask_orders'}, True),
        (24, 2): (lambda n: ch.c24m2(7, n['non_deal'], n['ceiling'], n['rises'], n['unchanged'], n['falls'],
                                     n['floor']),
                  {'NonDealCount': 'non_deal', 'CeilingCount': 'ceiling', 'RisesCount': 'rises',
                   'UnChgCount': 'unchanged', 'FallsCount': 'falls', 'FloorCount': 'floor'}, True),
        (24, 3): (lambda n: ch.c24m3(7, n['deal_volumes'], n['deal_orders']),
                  {'DealVolumes': 'deal_volumes', 'DealOrders': 'deal_orders'}, True),
        (24, 4): (lambda n: ch.c24m4(7, n['post_value'], n['post_volume'], n['post_orders']),
                  {'PostTradeVolume': 'post_volume', 'PostTradeOrders': 'post_orders', 'PostTradeValue': 'post_value'},
                  True),
        (32, 2): (lambda n: ch.c32m2(7, 9, minute(n)), minute_carried, True),
        (32, 4): (lambda n: ch.c32m4(7, 9, [minute(n)], count=n['count']), dict(minute_carried, Count='count'), False),
        (32, 5): (lambda n: ch.c32m5(7, n['predict']), {'PredictValue': 'predict'}, True),
        (33, 1): (lambda n: ch.c33m1(7, 9, [], block=bytes(n['block'])),
                  {'PackedLength': lambda n: len(ch.gzip.compress(bytes(n['block']), 6))}, False),
        (33, 2): (lambda n: ch.c33m2(7, 9, hms(n), [n[name] for name in counts]),
                  dict(hms_carried, **{member: name for member, name in zip(count_members, counts)}), True),
        (37, 1): (lambda n: ch.c37m1(7, 9, *best5_cells(n)), best5_carried, True),
        (46, 1): (lambda n: ch.c46m1(7, 9, n['record_size'], [], block=bytes(n['packed'])),
                  {'RecordSize': 'record_size', 'PackedLength': 'packed'}, False),
        (46, 2): (lambda n: ch.c46m2(7, 9, ch.tick(hms(n), n['bid'], n['ask'], n['price'], n['volume'], n['flag'],
                                                   n['side'], n['sub_second'])),
                  dict(hms_carried, BidPrice='bid', AskPrice='ask', TradePrice='price', TickVolume='volume',
                       Flag='flag', Side='side', SubSecond='sub_second'), False),
        (50, 1): (lambda n: ch.c50m1(7, n['flag'], [(hms(n), [n[name] for name in entrust])], declared=n['declared']),
                  dict(entrust_carried, MessageFlag='flag', BlockLength='declared'), False),
        (50, 2): (lambda n: ch.c50m2(7, n['flag'], hms(n), [n[name] for name in entrust]),
                  dict(entrust_carried, MessageFlag='flag'), True),
        (42, 1): (keyed(ch.c42m1, ['ref', 'ceiling', 'floor', 'prev_volume', 'prev_volume_reg', 'flags', 'date',
                                   'open_hhmm', 'close_hhmm']),
                  {'RefPrice': 'ref', 'CeilingPrice': 'ceiling', 'FloorPrice': 'floor', 'PrevVolume': 'prev_volume',
                   'EmergingPrevVolume': 'prev_volume_reg', 'StockFlags': 'flags', 'TradeDate': 'date',
                   'OpenTime': 'open_hhmm', 'CloseTime': 'close_hhmm'}, True),
        (42, 2): (keyed(ch.c42m2, ['bid', 'ask', 'trade_a', 'tick_a', 'volume_status', 'total', 'value', 'inner',
                                   'outer', 'high', 'low', 'open_price', 'avg_price', 'avg_volume', 'signs',
                                   'vol_percent', 'non_confirm', 'deals', 'bs_type', 'trade_b', 'tick_b'], hms='hms'),
                  {'HighPrice': 'high', 'LowPrice': 'low', 'AvgVolume': 'avg_volume', 'VolPercent': 'vol_percent',
                   'NonConfirmVolume': 'non_confirm', 'AvgPrice': 'avg_price', 'Deals': 'deals',
                   'BidPrice': 'bid', 'AskPrice': 'ask', 'TradePrice': 'trade_a', 'TickVolume': 'tick_a',
                   'VolumeStatus': ('volume_status', lambda v: v & 7),
                   'ScaledTickVolume': lambda n: (n['volume_status'] & 7) << 29 | n['tick_a'],
                   'TradeVolume': 'total', 'TradeValue': 'value', 'InnerVolume': 'inner', 'OuterVolume': 'outer',
                   'OpenPrice': 'open_price', 'ChangeSign': 'signs', 'BSType': 'bs_type', 'TradeTime': hms_value,
                   'Pre_TradePrice': 'trade_b', 'Pre_TickVolume': 'tick_b'}, True),
        (42, 3): (keyed(ch.c42m3, ['trend']), {'InstantPriceTrend': 'trend'}, True),
        (42, 4): (keyed(ch.c42m4, []), {}, True),
        (42, 5): (lambda n: ch.c42m5(7, 9, (n['hour'], n['minute'], n['second']), n['last'], n['volume'], n['bid'],
                                     n['ask'], n['post_volume'], n['post_bid'], n['post_ask']),
                  {'OLSTradeVolume': 'volume', 'OLSPostMarketVolume': 'post_volume', 'OLSPostBidVolume': 'post_bid',
                   'OLSPostAskVolume': 'post_ask', 'OLSTime': hms_value,
                   'OLSTimeWord': lambda n: n['hour'] | n['minute'] << 8 | n['second'] << 16,
                   'OLSLastPrice': 'last', 'OLSBidPrice': 'bid', 'OLSAskPrice': 'ask'}, True),
        (42, 6): (keyed(ch.c42m6, []), {}, True),
        (42, 7): (keyed(ch.c42m7, ['state', 'time_value']), {'TradingStateTime': 'time_value', 'TradingState': 'state'},
                  True),
        (42, 8): (keyed(ch.c42m8, ['tick', 'total', 'inner', 'outer']),
                  {'InnerVolume': 'inner', 'OuterVolume': 'outer', 'TickVolume': 'tick', 'TradeVolume': 'total'}, True),
        (42, 9): (keyed(ch.c42bidask, ['bid_volume', 'ask_volume']),
                  {'BidVolume': 'bid_volume', 'AskVolume': 'ask_volume'}, True),
        (42, 10): (keyed(ch.c42bidask, ['bid_volume', 'ask_volume']),
                   {'BidVolume': 'bid_volume', 'AskVolume': 'ask_volume'}, True),
        (42, 11): (keyed(ch.c42m11, ['first', 'second', 'third']),
                   {'FirstPrice': 'first', 'SecondPrice': 'second', 'ThirdPrice': 'third'}, True),
        (42, 12): (keyed(ch.c42m12, ['status']), {'ContractStatus': 'status'}, True),
        (42, 13): (keyed(ch.c42m13, ['control', 'expand', 'status_time', 'expand_time', 'up', 'down']),
                   {'PriceControlStatus': 'control', 'DpbExpandType': 'expand', 'DpbStatusTime': 'status_time',
                    'DpbExpandTime': 'expand_time', 'DpbUpRange': 'up', 'DpbDownRange': 'down'}, True),
        (45, 4): (lambda n: ch.c45m4(7, n['predict']), {'PredictValue': 'predict'}, True),
        (53, 2): (lambda n: ch.c53m2(7, n['flag'], (n['hour'], n['minute'], n['second']), n['bid_volume'],
                                     n['bid_orders'], n['ask_volume'], n['ask_orders'], n['tick_volume'],
                                     n['trade_orders'], n['index'],
                                     n['trade_value'], n['trade_volume']),
                  {'BidVolume': 'bid_volume', 'BidOrders': 'bid_orders', 'AskVolume': 'ask_volume',
                   'AskOrders': 'ask_orders', 'TickVolume': 'tick_volume', 'TradeOrders': 'trade_orders',
                   'Index': 'index', 'TradeValue': 'trade_value', 'TradeVolume': 'trade_volume', 'MessageFlag': 'flag',
                   'Hour': 'hour', 'Minute': 'minute', 'Second': 'second'}, True),
        # the variable channels: each encoding at least as long as the layout's least length
        (1, 17): (lambda n: ch.c1m17(b'P' * n['length']), {'Length': 'length'}, False),
        (1, 18): (keyed_none(ch.c1m18, ['market', 'utc_offset', 'daylight_kind', 'daylight_start', 'date']),
                  {'MarketId': 'market', 'UtcOffset': 'utc_offset', 'DaylightKind': 'daylight_kind',
                   'DaylightStart': 'daylight_start', 'MarketDate': 'date'}, True),
        (16, 1): (lambda n: ch.c16m1(n['code'], b'refused'), {'Code': 'code'}, True),
        (28, 1): (lambda n: ch.c28m1('2330'), {}, True),
        (34, 0): (lambda n: ch.c34m0(n['market'], n['exchange']), {'MarketId': 'market', 'ExchangeId': 'exchange'},
                  True),
        (34, 1): (lambda n: ch.c34m1(n['market']), {'MarketId': 'market'}, True),
        (26, 1): (headline, headline_carried, True),
        (26, 3): (lambda n: ch.c26m3(n['key'], 'content', declared=n['length']), {'Key': 'key', 'Length': 'length'},
                  False),
        (26, 6): (lambda n: ch.c26_dated(n['date'], [ch.headline((9, 1, 0), 1, 'a')]), {'Date': 'date'}, False),
        (26, 7): (lambda n: ch.c26_dated(n['date'], []), {'Date': 'date'}, True),
        (26, 10): (headline, headline_carried, True),
        (26, 16): (lambda n: ch.c26_dated(n['date'], [ch.headline((9, 1, 0), 1, 'a')]), {'Date': 'date'}, False),
        (26, 17): (lambda n: ch.c26_dated(n['date'], []), {'Date': 'date'}, True),
        (27, 41): (lambda n: ch.c27m41('a*b'), {}, False),
        (31, 0): (lambda n: ch.c31m0(n['market']), {'MarketId': 'market'}, True),
        (31, 1): (lambda n: ch.c31m1('m' * n['name_length'], b'0' * 32),
                  {'NameLength': 'name_length', 'Total': lambda n: 1 + n['name_length'] + 32}, False),
        (41, 23): (lambda n: ch.c41m23(7, 9, (1, 2, 3.0, 4, 5, 6, 7, 8), [(n['quantity'], 'a')], [(2, 'b')],
                                       [('c', 'd', 'e')]),
                   {'Quantity': 'quantity'}, False),
        (41, 24): (lambda n: ch.c41m24(7, 9, '2330', n['value']), {'Value': 'value'}, True),
        (41, 25): (lambda n: ch.c41m25(7, 9, '2330', 'name', 5), {}, False),
        (43, 1): (lambda n: ch.news_record(34, (9, 1, 0), 1, 'title', [1]), {}, False),
        (43, 2): (lambda n: ch.c43m2(n['category'], [], count=n['count']), {'Category': 'category', 'Count': 'count'},
                  False),
        (43, 3): (lambda n: ch.c43m3(n['category'], n['key'], 'content', declared=n['length']),
                  {'Category': 'category', 'Key': 'key', 'Length': 'length'}, False),
        (43, 5): (lambda n: ch.c43m5('2330', [ch.stock_news_item(n['category'], '20261217', '1', '09:01:00', 'title')]),
                  {'Category': 'category'}, False),
        (43, 6): (lambda n: ch.c43m6(n['category'], '20261217', n['serial'], 'content', declared=n['length']),
                  {'Category': 'category', 'Serial': 'serial', 'Length': 'length'}, False),
        (43, 7): (lambda n: ch.c43_dated(n['category'], n['date']), {'Category': 'category', 'Date': 'date'}, True),
        (43, 8): (lambda n: ch.c43m8('2330', 'text', declared=n['length']), {'Length': 'length'}, False),
        (43, 9): (lambda n: ch.c43m9(n['code'], n['date'], 'text', declared=n['length']),
                  {'Code': 'code', 'Date': 'date', 'Length': 'length'}, False),
        (43, 12): (lambda n: ch.c43_dated(n['category'], n['date']), {'Category': 'category', 'Date': 'date'}, True),
        (43, 13): (lambda n: ch.c43m13(n['category'], '2330', n['date'], n['serial'],
                                       (n['hour'], n['minute'], n['second']), 'title'),
                   {'Category': 'category', 'Date': 'date', 'Serial': 'serial', 'Hour': 'hour', 'Minute': 'minute',
                    'Second': 'second'}, True),
        (51, 1): (lambda n: ch.c51m1(7, n['header'], f9_values(n), bytes(72), 20, [bytes(20)]), f9_carried, False),
        (51, 2): (lambda n: ch.c51m2(7, n['header'], f9_values(n), 20, [bytes(20)], [bytes(20)]), f9_carried, False),
        (51, 3): (lambda n: ch.c51m_plain(7, n['header'], f9_values(n), 20, [bytes(20)]), f9_carried, False),
        (51, 4): (lambda n: ch.c51m4(7, n['header'], f9_values(n), 20, [('A', [bytes(20)])]), f9_carried, False),
        (51, 5): (lambda n: ch.c51m_plain(7, n['header'], f9_values(n), 20, [bytes(20)]), f9_carried, False),
        (51, 6): (lambda n: ch.c51m_plain(7, n['header'], f9_values(n), 20, [bytes(20)]), f9_carried, False),
        (51, 7): (lambda n: ch.c51m_plain(7, n['header'], f9_values(n), 20, [bytes(20)]), f9_carried, False),
        (51, 8): (lambda n: ch.c51m8([], stride=n['stride'], count=n['count']), {'Count': 'count', 'Stride': 'stride'},
                  False),
        (54, 1): (lambda n: ch.c54m1((4, 1, 2), 'title', 'a*b', 20261217), {}, False),
        (54, 2): (lambda n: ch.c54m2('key', [((4, 1, 2), 'title')]), {}, False),
        (56, 1): (lambda n: ch.c56m1(7, 9, n['value'], n['code'], n['v3'], n['v4'], n['v5'], n['v6'],
                                     (n['hour'], n['minute'], n['second'])),
                  {'Value': 'value', 'Code': ('code', lambda v: v & 7), 'Value3': 'v3', 'Value4': 'v4',
                   'Value5': 'v5', 'Value6': 'v6', 'Hour': 'hour', 'Minute': 'minute', 'Second': 'second'}, True),
        (60, 1): (lambda n: ch.c60m1(n['record_size'], b'', declared=n['packed']),
                  {'RecordSize': 'record_size', 'PackedLength': 'packed'}, False),
        (60, 2): (lambda n: ch.c60m2(1, (9, 1, 0), list(range(11))), {}, True),
        (230, 0): (lambda n: ch.c230m0((n['hour'], n['minute'], n['second']), n['rid'], n['kind'], n['sub_kind'],
                                       'text'),
                   {'Hour': 'hour', 'Minute': 'minute', 'Second': 'second', 'Rid': 'rid', 'Kind': 'kind',
                    'SubKind': 'sub_kind'}, False),
        (230, 1): (lambda n: ch.c230m1(n['number'], b'text'), {'Number': 'number'}, False),
        (230, 2): (lambda n: ch.c230m2(), {}, True),
        (254, 0): (lambda n: ch.c254(b'c'), {}, False),
        (255, 0): (lambda n: ch.c255m0(n['market']), {'MarketId': 'market'}, True),
        (255, 1): (lambda n: ch.c255m1(hms(n)), hms_carried, True),
        (255, 2): (lambda n: ch.c255m2(n['market'], n['date']), {'MarketId': 'market', 'OpenDate': 'date'}, True),
        (255, 4): (lambda n: ch.c255m4(n['date']), {'Date': 'date'}, True),
    }


class Numbers(dict):
    """A distinct small number for every argument asked for (small enough for every form and
    every packed bit field)."""
    def __missing__(self, name):
        self[name] = 101 + 2 * len(self)
        return self[name]


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    sys.path.insert(0, argv[2])
    import channels
    layouts = {}
    for line in open(argv[1], encoding='utf-8'):
        words = line.split()
        if len(words) != 8:
            continue
        key = (int(words[0]), int(words[1]))
        entry = layouts.setdefault(key, {'min': int(words[2]), 'name': words[3], 'fields': []})
        if words[4] != '-':
            entry['fields'].append((words[4], int(words[5]), words[6]))
    table = cases(channels)
    faults = []
    for key, layout in sorted(layouts.items()):
        if key not in table:
            faults.append('C%d-M%d %s: no peer encoder case' % (key[0], key[1], layout['name']))
            continue
        build, carried, fixed = table[key]
        carried = dict(KEY, **carried)
        numbers = Numbers()
        payload = build(numbers)
        if fixed and len(payload) != layout['min']:
            faults.append('C%d-M%d: the peer writes %d bytes, the layout asks for %d' %
                          (key[0], key[1], len(payload), layout['min']))
        if not fixed and len(payload) < layout['min']:
            faults.append('C%d-M%d: the peer writes %d bytes, below the layout\'s %d' %
                          (key[0], key[1], len(payload), layout['min']))
        def read(data, offset, form):
            return VALUES.get(form, lambda *v: v[0])(*struct.unpack_from(FORMS[form], data, offset))

        for member, offset, form in layout['fields']:
            if member not in carried:
                faults.append('C%d-M%d %s: no peer argument named for it' % (key[0], key[1], member))
                continue
            size = struct.calcsize(FORMS[form])
            if offset + size > len(payload):
                faults.append('C%d-M%d %s: offset %d beyond the peer\'s %d bytes' %
                              (key[0], key[1], member, offset, len(payload)))
                continue
            got = read(payload, offset, form)
            argument = carried[member]
            if isinstance(argument, str):
                argument = (argument, lambda v: v)
            if callable(argument):
                wanted = argument(numbers)
            else:
                wanted = argument[1](numbers[argument[0]])
            name = 'value' if callable(argument) else argument[0]
            if got != wanted:
                faults.append('C%d-M%d %s at %d (%s): the peer puts %d there, not its %s (%d)' %
                              (key[0], key[1], member, offset, form, got, name, wanted))
                continue
            if callable(argument):
                continue
            changed = Numbers(numbers)
            changed[argument[0]] += 2
            got = read(build(changed), offset, form)
            if got != argument[1](changed[argument[0]]):
                faults.append('C%d-M%d %s at %d (%s): does not follow its %s' %
                              (key[0], key[1], member, offset, form, name))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
