#pragma once

// Registers pictures with the "Bilder" category.
void RegisterPictureListKinds();
