#pragma once
// Where panes report the channels they play: pages with a channel tree that marks playing
// channels install their tree's add and remove functions here (the video area cannot link
// those pages).
#include "svc_types.h"

namespace VideoPlayingRegistry {

enum Tree { LiveTree = 0, PassengerTree, FaceTree, VehicleTree, TreeCount };

using AddFn = void (*)(CHN_ID chn, void* pane);
using RemoveFn = void (*)(void* pane);

void Install(Tree tree, AddFn add, RemoveFn remove);
// The tree a screen reports to, or -1.
int TreeOfScreen(int screenId);
void Add(int tree, CHN_ID chn, void* pane);
void Remove(int tree, void* pane);

} // namespace VideoPlayingRegistry
