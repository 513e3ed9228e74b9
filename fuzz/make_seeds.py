#!/usr/bin/env python3
"""Writes the seed inputs in corpus/ (run from this folder; the files are
committed, so this only needs running again when a seed is added).

The layouts are those the targets read: little-endian int32 digits and
float32 values, then the separator bytes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

NF1 = 0x3089705F    # " 1nF"
PF10 = 0x2D2FEBFF   # " 10pF"
UF10 = 0x3727C5AC   # " 10µF"
NF10 = struct.unpack('<I', struct.pack('<f', 1e-8))[0]
FLT_MAX = 0x7F7FFFFF
TRUE_MIN = 0x00000001
NAN = 0x7FC00000
INF = 0x7F800000
ARABIC = '\u066b'.encode()


def f32(bits):
    return struct.pack('<I', bits)


def fl(x):
    return struct.pack('<f', x)


def entry(nine):
    return b''.join(struct.pack('<i', int(c)) for c in nine)


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def page1(name, digits, output, c1_bits, sep=b','):
    data = digits if isinstance(digits, bytes) else entry(digits)
    write('fuzz_resistor_calculation', name, data + fl(output) + f32(c1_bits) + sep)


def page2(name, r1_bits, c1_bits, sep=b','):
    write('fuzz_frequency_calculation', name, f32(r1_bits) + f32(c1_bits) + sep)


def main():
    page1('initial', '003276800', 0, NF1)
    page1('q14_two_hertz', '000000200', 14, NF1)
    page1('zero', '000000000', 0, NF1)
    page1('largest_entry', '999999999', 0, NF1, b'.')
    page1('q14_just_under_limit', '000061035', 14, NF1)
    page1('q14_over_limit', '000070000', 14, NF1)
    page1('rounded_entry', '123456789', 0, NF1)
    page1('one_hertz', '000000100', 0, NF1)
    page1('hundred_kilohertz', '010000000', 0, NF10)
    page1('hundredth_q14', '000000001', 14, UF10)
    page1('hundredth_base', '000000001', 0, UF10, ARABIC)
    page1('one_step_up', '003276801', 0, NF1)
    page1('two_pow_24', '016777216', 4, PF10)
    page1('two_pow_24_plus_one', '016777217', 10, NF1)
    page1('not_an_output', '000100000', 3, NF1)
    page1('output_nan', '000100000', float('nan'), NF1)
    page1('c1_zero', '003276800', 0, 0)
    page1('c1_negative', '003276800', 0, NF1 | 0x80000000)
    page1('c1_nan', '003276800', 0, NAN)
    page1('c1_infinite', '003276800', 0, INF)
    page1('c1_subnormal', '003276800', 0, TRUE_MIN)
    page1('c1_largest', '003276800', 0, FLT_MAX)
    page1('digit_ten', entry('00327680') + struct.pack('<i', 10), 0, NF1)
    page1('digit_negative', struct.pack('<i', -1) + entry('03276800'), 0, NF1)
    page1('digit_extremes',
          struct.pack('<i', 2**31 - 1) + struct.pack('<i', -2**31) + entry('0000000'), 5, NF1)
    page1('empty_separator', '003276800', 0, NF1, b'')
    page1('long_separator', '003276800', 0, NF1, b' Hertz 0,0 ' * 4)

    page2('initial', 0x464B2000, NF1)
    page2('too_high', struct.unpack('<I', fl(1000.0))[0], PF10)
    page2('slowest', struct.unpack('<I', fl(1e6))[0], UF10, b'.')
    page2('arabic', 0x464B2000, NF1, ARABIC)
    page2('r1_zero', 0, NF1)
    page2('r1_negative', 0xC64B2000, NF1)
    page2('r1_nan', NAN, NF1)
    page2('c1_infinite', 0x464B2000, INF)
    page2('both_subnormal', TRUE_MIN, TRUE_MIN)
    page2('both_largest', FLT_MAX, FLT_MAX)
    page2('r1_largest', FLT_MAX, NF1, b'')

    # The text parsers: accepted forms, near misses, edges.
    texts = {
        'fuzz_parse_frequency': ['32768', '0032768,00', '1.5', '0', '0,01', '9999999,99',
                                 '10000000', '1,234', '5,', ',5', '+5', '1e3', ' 32768',
                                 '000000000000032768.5', ''],
        'fuzz_parse_output': ['base', 'Q4', 'q04', 'Q10', 'Q14', 'Q11', 'Q3', 'Q004', 'BASE', ''],
        'fuzz_parse_capacitance': [' 1nF', '1nF', '4,7nF', '10uF', '10\u00b5F', '3.3n', '4n7',
                                   '47p', '2,2e-9', '.47u', '1NF', '1nf', '4N7', '47PF', '4,7 nF',
                                   '4,7\u00a0nF', '4,7\u202fnF', '1mF', '1MF', '1f', '1fF',
                                   '2 F', '1e3 p', '0', '-1n', '1e39', '1e-39', '4,7  nF',
                                   '1' + '0' * 300 + 'e-300', '3.40282347e38', '1.17549435e-38'],
        'fuzz_parse_resistance': [' 13k', '13k', '1,0M', '12.7k', '4k7', '2200', '13K', '4K7',
                                  '13k\u03a9', '13k\u2126', '13 k', '13 kohms', '13269 Ohms',
                                  '4k7ohm', '1 MOHMS', '1m', '1g', '13k ohms', '4R7', '0k',
                                  '1G', '16777217', '13kk'],
    }
    for target, seeds in texts.items():
        for i, text in enumerate(seeds):
            write(target, 'seed_%02d' % i, text.encode())

    # Suggestions: nine digit bytes, the output, C1 (a list index, or 0x80
    # and a single), then the separator.
    def suggest(name, digits, output_index, c1, sep=b','):
        head = bytes(int(c) for c in digits) + bytes([output_index])
        if isinstance(c1, int):
            head += bytes([c1])
        else:
            head += bytes([0x80]) + fl(c1)
        write('fuzz_suggestions', name, head + sep)
    suggest('initial', '003276800', 0, 12)          # 32768 Hz, 1 nF (the 13th capacitor)
    suggest('q14_two_hertz', '000000200', 10, 12)
    suggest('zero', '000000000', 0, 12)
    suggest('too_high', '999999999', 0, 12)
    suggest('q14_over_limit', '000070000', 10, 12)
    suggest('r1_below_list', '123456789', 0, 12)
    suggest('r1_above_list', '000000100', 0, 12)
    suggest('neighbour_too_high', '990000000', 0, 0)  # 9.9 MHz, 10 pF
    suggest('slowest', '000000001', 10, 36, b'.')
    suggest('arabic', '000010000', 6, 20, ARABIC)
    suggest('off_list_c1', '003276800', 0, 3.3e-9)
    suggest('tiny_c1', '003276800', 0, 1.2e-38)
    suggest('huge_c1', '003276800', 0, 3e38)

    # Real parts: nine digit bytes, the output, C1 (a list index, or 0x80
    # and a single), the series (0 E6 … 5 E192), flags (1: t_R given, 2:
    # calibration), t_R, t_C, t_P (two bytes each, hundredths of a percent),
    # then with calibration the fitted R1 and nine measured digit bytes.
    def parts(name, digits, output_index, c1, series=2, flags=0, tr=0, tc=500, tp=1000,
              fitted=13000.0, measured='000000000'):
        head = bytes(int(c) for c in digits) + bytes([output_index])
        if isinstance(c1, int):
            head += bytes([c1])
        else:
            head += bytes([0x80]) + fl(c1)
        head += bytes([series, flags]) + struct.pack('<HHH', tr, tc, tp)
        if flags & 2:
            head += fl(fitted) + bytes(int(c) for c in measured)
        write('fuzz_real_parts', name, head)
    parts('initial', '003276800', 0, 12)
    parts('initial_e6', '003276800', 0, 12, series=0)
    parts('e192_half_percent', '003276800', 0, 12, series=5, flags=1, tr=50)
    parts('calibration', '003276800', 0, 12, flags=2, fitted=13000.0, measured='003300000')
    parts('calibration_e6_q4', '000204800', 1, 12, series=0, flags=2, fitted=12700.0,
          measured='000210050')
    parts('zero_tolerances_e6', '000001000', 7, 16, series=0, flags=1, tr=0, tc=0, tp=0)
    parts('largest_tolerances', '003276800', 0, 12, flags=1, tr=5000, tc=5000, tp=5000)
    parts('tolerance_beyond', '003276800', 0, 12, tc=5001)
    parts('zero', '000000000', 0, 12)
    parts('too_high', '999999999', 0, 12)
    parts('r1_above', '000000100', 0, 12)
    parts('r1_below', '000100000', 1, 20)
    parts('neighbour_too_high', '999000000', 0, 0)
    parts('neighbour_too_high_q4', '062437500', 1, 0, series=0)
    parts('off_list_c1_e96', '000001000', 7, 3.3e-9, series=4)
    parts('measured_zero', '003276800', 0, 12, flags=2)
    parts('corrected_above', '003276800', 0, 12, flags=2, fitted=1e9, measured='003276800')
    parts('fitted_nan', '003276800', 0, 12, flags=2, fitted=float('nan'), measured='003276800')
    parts('huge_c1', '003276800', 0, 3e38)

    labels = [' 10pF', ' 1nF', ' 2,2nF', ' 4,7µF', ' 10µF', ' 1,0k', ' 9,1k', ' 10k', ' 13k',
              ' 910k', ' 1,0M']
    near = ['', ' ', '1nF', ' 1 nF', ' 2.2nF', ' 1k', ' 1μF', ' 1,0m', ' 1nF ', '  1nF']
    for i, text in enumerate(labels + near):
        write('fuzz_catalogue_lookup', 'label_%02d' % i, text.encode())


if __name__ == '__main__':
    main()
