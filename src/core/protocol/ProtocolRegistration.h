#pragma once

// Registers protocol lists with the "Protokolle" category.
void RegisterProtocolListKinds();
