// The settings of a container view's child views, nested in the container's own settings map:
// each child fills a map of its own, stored serialised as a binary entry under the child's
// runtime class name (two children of one class share the entry). UI thread.
#pragma once

class CWnd;
class CVeskSerializableMap;

namespace VeskNestedViewSetting {

// Sends the child WM_VESK_SAVE_SETTING with a fresh map and stores that map's bytes in target when
// there are any.
void SaveChild(CWnd* child, CVeskSerializableMap& target);
// Sends the child WM_VESK_LOAD_SETTING exactly once: with the map rebuilt from its entry, or with
// an empty map when there is no entry or the entry does not read back as a map.
void LoadChild(CWnd* child, const CVeskSerializableMap& source);

}  // namespace VeskNestedViewSetting
