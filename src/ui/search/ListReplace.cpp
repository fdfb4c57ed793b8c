/*
 * Runs a replace over the entry texts of one list. A rewrite callback turns each display text into
 * a QString, replaces the matches and converts the result back. CListTextReplace plans the change
 * from these results and may refuse it. A refusal is shown through the user interaction and
 * returns with the refused flag set. Otherwise the plan is applied between Begin and End of the
 * undo history, and a V-field list with changes also has its picture sent again to an online
 * session.
 */
#include "search/ListReplace.h"

#include <optional>
#include <string>

#include "app/QtUserInteraction.h"
#include "model/NodeTypes.h"
#include "pictures/PictureOnlineSession.h"
#include "util/UserInteraction.h"
#include "views/UndoHistory.h"

ListReplaceOutcome ReplaceInList(CListNode& list, const QString& find, const QString& replacement, bool caseSensitive,
                                 IUserInteraction& ui)
{
    ListReplaceOutcome outcome;
    // An empty search text, or a list that does not allow replacement, gives zero changes and no
    // refusal.
    if (!CanReplaceInList(&list) || find.isEmpty()) return outcome;
    // Texts match as the screen shows them, with the screen's case rules.
    Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto rewrite = [&](const std::string& display) -> std::optional<std::string> {
        QString shown = FromDisplay(display);
        // nullopt marks an entry text without a match; for example, "Pumpe" searched for "x".
        if (!shown.contains(find, cs)) return std::nullopt;
        return ToDisplay(shown.replace(find, replacement, cs));
    };
    CListTextReplace plan(list, replacement.toStdString(), rewrite);
    if (plan.Refused()) {
        // The refusal message comes in one of two encodings, and each encoding has its own
        // message-box call.
        if (plan.MessageIsUtf8())
            ui.MessageBoxUtf8(plan.Message(), plan.MessageStyle());
        else
            ui.MessageBox(plan.Message(), plan.MessageStyle());
        outcome.refused = true;
        return outcome;
    }
    // Apply runs between Begin and End, so every text it changes belongs to this single pending
    // step.
    CUndoHistory::Pending step = CUndoHistory::Instance().Begin(&list);
    outcome.changedTexts = plan.Apply();
    CUndoHistory::Instance().End(step);
    // A picture configured online shows the comments: the module gets the
    // picture again, as after an undo step.
    if (outcome.changedTexts > 0 && list.GetType() == NT_VFELD_LIST)
        if (CPictureOnlineSession* online = CPictureOnlineSession::Of(&list)) online->SendPictureAgain();
    return outcome;
}
