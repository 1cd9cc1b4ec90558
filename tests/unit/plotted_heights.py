#!/usr/bin/env python3
"""Writes plotted_heights.txt: the bit pattern of every height the programs plot.

An implementation of the density of its own, step by step in the precision each step is
written in: f32() rounds to single precision, everything else is Python's double.
    python3 tests/unit/plotted_heights.py > tests/unit/plotted_heights.txt
"""
import math
import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


PI = 3.141592653589793
AVOGADRO = f32(6.022e23)
PRESSURE = f32(101300.0)
MOLAR_VOLUME = f32(0.0224)
TEMPERATURE = 273.15  # double
GAS = f32(f32(PRESSURE * MOLAR_VOLUME) / TEMPERATURE)
BOLTZMANN = f32(GAS / AVOGADRO)
assert bits(GAS) == 0x4104EA6A and bits(BOLTZMANN) == 0x19856A47

OXYGEN = f32(0.032)
HELIUM = f32(0.004)
# Each program's curves (K, kg/mol) and first sample speed, as its row in tests/support/programs.h.
PROGRAMS = [
    ("kinora", [(70.0, OXYGEN), (273.0, OXYGEN), (300.0, OXYGEN), (373.0, OXYGEN)], 0.0),
    ("kinora-o2-373", [(373.0, OXYGEN)], 5.0),
    ("kinora-he-300", [(300.0, HELIUM)], 5.0),
]


def density(t, molar_mass, v):
    m = f32(molar_mass / AVOGADRO)                 # 1. float
    a = m / (2.0 * PI * BOLTZMANN * t)             # 2. double
    norm = 4.0 * PI * math.sqrt(a * a * a)         #    double, integer cube
    v2 = f32(v * v)                                # 3. float
    two_kt = f32(f32(2.0 * BOLTZMANN) * t)         # 4. float throughout
    e = f32(f32(v2 * -m) / two_kt)
    return f32(math.exp(e) * (v2 * norm))          # 5. exp in double, result float


def main():
    print("# program curve speed(m/s) height(float bits); height = density * 500")
    for name, curves, first in PROGRAMS:
        for index, (t, molar_mass) in enumerate(curves):
            v = first
            while v < 2000.0:
                height = f32(density(t, molar_mass, v) * 500.0)
                print(f"{name} {index} {v:g} {bits(height):08x}")
                v = f32(v + 10.0)


main()
