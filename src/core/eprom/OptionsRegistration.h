#pragma once

// Registers the option lists with the "Optionen" category.
void RegisterOptionListKinds();
