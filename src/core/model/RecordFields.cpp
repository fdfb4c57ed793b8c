/*
 * Builds a one-off error record from message id and number, then reports it.
 */
#include "model/RecordFields.h"

#include "util/ErrorInfo.h"

void recfields::ReportMessage(IUserInteraction& ui, int id, int number)
{
    CErrorInfo err;
    err.Set(id, number);
    err.Report(ui);
}
