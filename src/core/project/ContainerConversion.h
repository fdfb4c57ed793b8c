#pragma once

// What converting a legacy container (LISA.SYS, PROP.SYS) does when one of
// its lists exists in the project already: ask the user (the desktop's way),
// or leave the container alone and name the lists in the way (the command
// line's, whose questions would all be answered yes). One setting for the
// process, as the front end is.
enum class ConversionReplace { Ask, Refuse };

void SetConversionReplace(ConversionReplace policy);
ConversionReplace GetConversionReplace();
