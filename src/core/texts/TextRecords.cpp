/*
 * Reports a message id with one numeric argument through the given user interaction.
 */
#include "texts/TextRecords.h"

#include "util/ErrorInfo.h"

void textrec::ReportMessage(IUserInteraction& ui, int id, int number)
{
    CErrorInfo err;
    err.Set(id, number);
    err.Report(ui);
}
