// The list of the kinds of lists the exchange maps: one line per kind. Each
// kind's mapper is registered from its own exchange file.
#include "CompositeListExchange.h"
#include "ListMappers.h"
#include "OptionListExchange.h"
#include "PictureExchange.h"
#include "ProtocolListExchange.h"
#include "StandardTextsExchange.h"
#include "StepSequenceExchange.h"
#include "SymbolTableExchange.h"
#include "SystemDataExchange.h"
#include "TextGroupExchange.h"

void RegisterBuiltInListMappers()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPictureExchange();
    RegisterTextGroupExchange();
    RegisterStepSequenceExchange();
    RegisterProtocolListExchange();
    RegisterStandardTextsExchange();
    RegisterSystemDataExchange();
    RegisterOptionListExchange();
    RegisterCompositeListExchange();
    RegisterSymbolTableExchange();
}
