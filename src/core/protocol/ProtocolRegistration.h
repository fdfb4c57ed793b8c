#pragma once

// Registers protocol lists with the "Protokolle" category.
void RegisterProtocolListKinds();

// Registers the undo snapshot of protocol lists.
void RegisterProtocolSnapshotKinds();
