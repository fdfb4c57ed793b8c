// The folders of the core form layers: the #include lines between them make
// a graph without cycles, so that every folder can be understood, tested and
// changed with only the folders below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
// folder -> included folder -> one place that includes it ("file:line").
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// Treats each top-level directory under coreDir as a node of the graph and scans every file below
// it, line by line, for quoted includes.
FolderGraph ReadCoreIncludes(const std::filesystem::path& coreDir)
{
    namespace fs = std::filesystem;
    // Captures the first path segment of a quoted include: "model/X.h" gives model, and an include
    // without a slash does not match.
    const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
    FolderGraph graph;
    for (const fs::directory_entry& top : fs::directory_iterator(coreDir)) {
        if (!top.is_directory()) continue;
        const std::string folder = top.path().filename().string();
        // Enters the folder even when it includes nothing outside itself, so folders without edges
        // still appear.
        graph[folder];
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path())) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                // An include of the folder's own files is no edge.
                if (!std::regex_search(line, m, include) || m[1].str() == folder) continue;
                // emplace keeps the first place found for each edge and never overwrites it, so
                // later includes of the same folder are not recorded.
                graph[folder].emplace(m[1].str(),
                                      fs::relative(e.path(), coreDir).string() + ":" + std::to_string(number));
            }
        }
    }
    return graph;
}

// Every cycle the graph holds, one per strongly connected group of folders,
// written as "a -> b (a/File.h:3) -> a (b/Other.cpp:7)". Empty when the
// folders form layers.
std::vector<std::string> FindCycles(const FolderGraph& graph)
{
    // Tarjan's strongly connected components.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        // index is the order of the visit, and low is the smallest index reachable from v through
        // nodes still on the stack.
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto it = graph.find(v);
        if (it != graph.end()) {
            for (const auto& [w, where] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    // A child's low carries back up, so v shares the group of any ancestor the
                    // child reaches.
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // An edge to a node on the stack is a way back into the current group.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // Only the first-visited node of a group, where low equals index, pops that group off the
        // stack.
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        // Single folders are never reported, so only groups of two or more folders count as
        // cycles.
        if (group.size() > 1) groups.push_back(group);
    };
    // Starts a visit from every folder not yet reached, so groups in separate parts of the graph
    // are also found.
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);

    // Name one concrete cycle through each group: the shortest way back to its first folder.
    std::vector<std::string> cycles;
    for (const std::vector<std::string>& group : groups) {
        const std::set<std::string> members(group.begin(), group.end());
        // The alphabetically first member is where the cycle starts and ends.
        const std::string& start = *members.begin();
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        bool closed = false;
        // A breadth-first walk restricted to the group; it stops at the first edge back to start,
        // which gives a shortest way back.
        for (size_t i = 0; i < queue.size() && !closed; ++i) {
            for (const auto& [w, where] : graph.at(queue[i])) {
                if (!members.count(w)) continue;
                if (w == start) {
                    cameFrom[start] = queue[i];
                    closed = true;
                    break;
                }
                // Only the first predecessor of each folder is kept, and each folder is queued
                // once.
                if (cameFrom.emplace(w, queue[i]).second) queue.push_back(w);
            }
        }
        std::vector<std::string> path = {start};
        // Walks back from the predecessor of start; for a, b, c the walk gives c then b, making
        // the path b, c, a.
        for (std::string v = cameFrom.at(start); v != start; v = cameFrom.at(v)) path.insert(path.begin(), v);
        // Putting start in front closes the path, for example a, b, c, a.
        path.insert(path.begin(), start);
        std::string text = path.front();
        for (size_t i = 1; i < path.size(); ++i)
            text += " -> " + path[i] + " (" + graph.at(path[i - 1]).at(path[i]) + ")";
        std::string all;
        for (const std::string& m : members) all += (all.empty() ? "" : ", ") + m;
        // The members are listed alphabetically, because a std::set is ordered.
        cycles.push_back(text + "; folders of this cycle group: " + all);
    }
    return cycles;
}
}  // namespace

TEST(CoreLayers, CycleSearchNamesEveryCycleGroup)
{
    struct Case {
        const char* what;
        FolderGraph graph;
        std::vector<std::string> cycles;
    };
    // In the third case d is reached from a but leads nowhere back, so it stays out of the group.
    const Case cases[] = {
        {"layers", {{"a", {{"b", "a/A.h:1"}}}, {"b", {{"c", "b/B.h:2"}}}, {"c", {}}}, {}},
        {"two folders",
         {{"a", {{"b", "a/A.h:1"}}}, {"b", {{"a", "b/B.cpp:4"}}}},
         {"a -> b (a/A.h:1) -> a (b/B.cpp:4); folders of this cycle group: a, b"}},
        {"three folders beside a layer",
         {{"a", {{"b", "a/A.h:1"}, {"d", "a/A.h:2"}}}, {"b", {{"c", "b/B.h:1"}}}, {"c", {{"a", "c/C.h:9"}}}, {"d", {}}},
         {"a -> b (a/A.h:1) -> c (b/B.h:1) -> a (c/C.h:9); folders of this cycle group: a, b, c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FindCycles(c.graph), c.cycles) << c.what;
}

TEST(CoreLayers, IncludesBetweenFoldersFormNoCycle)
{
    // PX920_SOURCE_DIR is the source root, taken as a macro at build time.
    const FolderGraph graph = ReadCoreIncludes(std::filesystem::path(PX920_SOURCE_DIR) / "src" / "core");
    // The reading found the folders and their includes at all.
    ASSERT_GT(graph.size(), 10u);
    // Guards against an empty or wrong path, which would find no cycle and pass without checking
    // anything.
    ASSERT_TRUE(graph.count("model") && graph.at("model").count("util"));

    // Each cycle group becomes its own failure, with the include that closes each step of the
    // cycle.
    for (const std::string& cycle : FindCycles(graph)) ADD_FAILURE() << "include cycle between core folders: " << cycle;
}
