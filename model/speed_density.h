#pragma once

// Maxwell-Boltzmann probability density of molecular speed, in s/m.
float MaxwellSpeedDensity(float temperatureK, float molarMassKgPerMol, float speed);
