/*
 * Keeps a registry from list type to TextReplaceAccess and uses it to plan a replacement. The
 * constructor rewrites each entry's display text, checks each new text through the entry's binding
 * and collects the changes. The first failed check refuses the whole plan. Apply then stores the
 * planned texts once.
 */
#include "search/ListTextReplace.h"

#include <map>

#include "app/Application.h"
#include "model/ListNode.h"
#include "rules/DialogCheck.h"
#include "util/Charset.h"
#include "util/UserInteraction.h"

namespace {
std::map<int, TextReplaceAccess>& Access()
{
    static std::map<int, TextReplaceAccess> access;
    return access;
}

const TextReplaceAccess* AccessOf(const CListNode* list)
{
    if (!list) return nullptr;
    // Built-in kinds are registered before each lookup, so callers need not register them first.
    RegisterBuiltInReplaceAccess();
    auto it = Access().find(list->GetType());
    return it == Access().end() ? nullptr : &it->second;
}
}  // namespace

// Registering a type again replaces its access.
void RegisterTextReplaceAccess(int listType, TextReplaceAccess access) { Access()[listType] = std::move(access); }

bool CanReplaceInList(const CListNode* list) { return AccessOf(list) != nullptr; }

CListTextReplace::CListTextReplace(CListNode& list, const std::string& replacementUtf8, const TextRewrite& rewrite)
    : m_list(list)
{
    const TextReplaceAccess* access = AccessOf(&list);
    // Without access or a rewrite, the plan stays empty and unrefused, so Apply returns 0.
    if (!access || !rewrite) return;
    m_text = access->text;
    if (std::string bad = FirstCharNotInDeviceSet(replacementUtf8); !bad.empty()) {
        m_refused = true;
        m_message = CharNotInDeviceSetMessage(bad);
        m_style = mb::ICONERROR;
        m_messageUtf8 = true;
        return;
    }
    // The nodes are taken first: storing a text may sort the list.
    std::vector<CNode*> entries(list.m_children.begin(), list.m_children.end());
    for (size_t row = 0; row < entries.size(); ++row) {
        std::optional<std::string> display = rewrite(ToDisplayCharset(access->text(entries[row])));
        if (!display) continue;
        TextBinding binding;
        if (!access->bind(list, entries[row], binding)) continue;
        std::string device;
        DialogCheck c = binding.check(*display, device);
        if (!c.ok) {
            // The row as the window numbers it, then the dialog's own message.
            m_refused = true;
            m_message = "Zeile " + std::to_string(row + 1) + ": " + c.message;
            m_style = c.style ? c.style : mb::ICONERROR;
            // Changes planned for earlier rows are dropped, so a refused plan holds none.
            m_changes.clear();
            return;
        }
        m_changes.push_back({entries[row], std::move(device), std::move(binding.store)});
    }
}

int CListTextReplace::Apply()
{
    if (m_refused || m_applied) return 0;
    m_applied = true;
    int changed = 0;
    for (TextChange& change : m_changes) {
        // Compares with the entry's current text and skips entries whose stored text would not
        // change.
        if (change.device == m_text(change.node)) continue;
        change.store(change.device);
        ++changed;
    }
    return changed;
}
