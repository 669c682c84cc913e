/*
 * Holds one add and remove callback pair per channel tree. Add and Remove forward a pane's report
 * to the pair for its tree, and do nothing for an index outside the table or for a callback that
 * was never installed.
 */
#include "video_playing_registry.h"

namespace VideoPlayingRegistry {
namespace {
struct Entry
{
    AddFn add = nullptr;
    RemoveFn remove = nullptr;
};
Entry g_entries[TreeCount];
} // namespace

void Install(Tree tree, AddFn add, RemoveFn remove)
{
    if (tree >= 0 && tree < TreeCount)
        g_entries[tree] = {add, remove};
}

// Screens 0, 2, 3 and 4 share the live tree; any other unlisted screen gives -1, which Add and
// Remove ignore.
int TreeOfScreen(int screenId)
{
    switch (screenId) {
    case 0:
    case 2:
    case 3:
    case 4:
        return LiveTree;
    case 7:
        return PassengerTree;
    case 9:
        return FaceTree;
    case 11:
        return VehicleTree;
    default:
        return -1;
    }
}

void Add(int tree, CHN_ID chn, void* pane)
{
    if (tree >= 0 && tree < TreeCount && g_entries[tree].add)
        g_entries[tree].add(chn, pane);
}

void Remove(int tree, void* pane)
{
    if (tree >= 0 && tree < TreeCount && g_entries[tree].remove)
        g_entries[tree].remove(pane);
}

} // namespace VideoPlayingRegistry
