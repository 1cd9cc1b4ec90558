#pragma once

// Derived, not tabulated: every curve depends on these exact values.
extern const float AvogadroNumber;
extern const float GasConstant;
extern const float BoltzmannConstant;
