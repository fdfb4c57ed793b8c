#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DeviceString.h"
#include "JsonFields.h"
#include "PreparedList.h"
#include "project/Category.h"

class CNode;

// The parts the documents of text groups and step-sequence groups share:
// groups of lists whose texts carry a logging number and mode.
namespace loggedtexts {

// The logging fields of a text as the document gives them. A logging mode
// takes only the numbers the text dialog offers for it.
struct Logging {
    uint8_t number = 0;
    uint8_t mode = 0;
};
Logging ReadLogging(CJsonFields& text);

// The "lists" array of a group document. Each list object starts with its
// identifier, then the fields listFields adds, then its "texts"; each text
// object starts with the address fields addressFields adds, then its
// logging fields and its text.
template <class List, class Text>
Json ExportLists(const std::vector<CNode*>& lists, bool cyrillic,
                 const std::function<void(const List&, Json&)>& listFields,
                 const std::function<void(const List&, const Text&, Json&)>& addressFields)
{
    // Arrays and objects take their size at once: a large group has thousands of texts.
    constexpr size_t kTextFields = 5;
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(lists.size());
    for (CNode* c : lists) {
        auto* list = static_cast<const List*>(c);
        Json l = Json::object();
        l["identifier"] = DeviceToJson(list->m_identifier, cyrillic);
        listFields(*list, l);
        Json texts = Json::array();
        texts.get_ref<Json::array_t&>().reserve(list->m_children.size());
        for (CNode* n : list->m_children) {
            auto* t = static_cast<const Text*>(n);
            Json e = Json::object();
            e.get_ref<Json::object_t&>().reserve(kTextFields);
            addressFields(*list, *t, e);
            e["protocolNumber"] = t->m_protocolNumber;
            e["protocolMode"] = t->m_protocolMode;
            e["text"] = DeviceToJson(t->m_text, cyrillic);
            texts.push_back(std::move(e));
        }
        l["texts"] = std::move(texts);
        out.push_back(std::move(l));
    }
    return out;
}

// A group built from a document, written by the group's own save.
template <class Group>
class CPreparedGroup : public CPreparedList {
public:
    CPreparedGroup(std::unique_ptr<Group> group, CCategory& category, CFileList* existing)
        : CPreparedList(group->GetBaseName()), m_group(std::move(group)), m_category(category), m_existing(existing)
    {
    }
    bool Commit(CProjekt& root, std::string& message) override
    {
        return CommitNode(root, m_category, m_existing, std::move(m_group), message);
    }
    const CListNode* Built() const override { return m_group.get(); }

private:
    std::unique_ptr<Group> m_group;
    CCategory& m_category;
    CFileList* m_existing;
};

}  // namespace loggedtexts
