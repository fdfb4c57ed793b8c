/*
 * Holds process-wide registries that other code fills and the views query: handlers for "new",
 * properties, commands and selection, rules for unshortened columns, and pairs of document hooks.
 * Keys are node types or command codes. Each map is a function-local static, so it exists on first
 * use whatever order registrations run in. Registering a key again replaces its entry. Lookups
 * treat a missing key and an empty function alike.
 */
#include "views/NodeCommands.h"

#include "model/ListNode.h"

#include <map>
#include <utility>

namespace {
std::map<int, NodeCommandHandler>& NewHandlers()
{
    static std::map<int, NodeCommandHandler> handlers;
    return handlers;
}
std::map<int, NodeCommandHandler>& PropertiesHandlers()
{
    static std::map<int, NodeCommandHandler> handlers;
    return handlers;
}
std::map<int, NodeCommandHandler>& CommandHandlers()
{
    static std::map<int, NodeCommandHandler> handlers;
    return handlers;
}
std::map<int, UnshortenedColumnRule>& UnshortenedRules()
{
    static std::map<int, UnshortenedColumnRule> rules;
    return rules;
}
std::map<int, NodeCommandHandler>& SelectionHandlers()
{
    static std::map<int, NodeCommandHandler> handlers;
    return handlers;
}
std::map<int, std::pair<DocumentHook, DocumentHook>>& DocumentHooks()
{
    static std::map<int, std::pair<DocumentHook, DocumentHook>> hooks;
    return hooks;
}
// The answer points into the map entry, so a later registration under the same key changes what it
// points to.
const NodeCommandHandler* Find(const std::map<int, NodeCommandHandler>& map, int type)
{
    auto it = map.find(type);
    return it == map.end() || !it->second ? nullptr : &it->second;
}
}  // namespace

void RegisterNewHandler(int listNodeType, NodeCommandHandler h) { NewHandlers()[listNodeType] = std::move(h); }
void RegisterPropertiesHandler(int nodeType, NodeCommandHandler h) { PropertiesHandlers()[nodeType] = std::move(h); }
const NodeCommandHandler* FindNewHandler(int listNodeType) { return Find(NewHandlers(), listNodeType); }
const NodeCommandHandler* FindPropertiesHandler(int nodeType) { return Find(PropertiesHandlers(), nodeType); }
void RegisterCommandHandler(int commandCode, NodeCommandHandler h) { CommandHandlers()[commandCode] = std::move(h); }
const NodeCommandHandler* FindCommandHandler(int commandCode) { return Find(CommandHandlers(), commandCode); }

void RegisterUnshortenedColumn(int listNodeType, UnshortenedColumnRule rule)
{
    UnshortenedRules()[listNodeType] = std::move(rule);
}

// An empty rule or no rule at all means the column is shortened.
bool IsColumnUnshortened(int listNodeType, const CNode& child, int column)
{
    auto it = UnshortenedRules().find(listNodeType);
    return it != UnshortenedRules().end() && it->second && it->second(child, column);
}

// Both hooks are stored together, so registering again replaces both. An empty function switches
// that side off.
void RegisterDocumentHooks(int nodeType, DocumentHook attached, DocumentHook detaching)
{
    DocumentHooks()[nodeType] = {std::move(attached), std::move(detaching)};
}

// The hook is chosen by the node's own type, so registration must use that type.
void RunAttachedHook(CListNode& node)
{
    auto it = DocumentHooks().find(node.GetType());
    if (it != DocumentHooks().end() && it->second.first) it->second.first(node);
}

void RunDetachingHook(CListNode& node)
{
    auto it = DocumentHooks().find(node.GetType());
    if (it != DocumentHooks().end() && it->second.second) it->second.second(node);
}

void RegisterSelectionHandler(int listNodeType, NodeCommandHandler h) { SelectionHandlers()[listNodeType] = std::move(h); }
const NodeCommandHandler* FindSelectionHandler(int listNodeType) { return Find(SelectionHandlers(), listNodeType); }
