#pragma once

// Registers how "Ersetzen..." reaches the comments of a picture's V-fields.
void RegisterPictureReplaceAccess();
