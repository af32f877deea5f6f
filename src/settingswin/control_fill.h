// Putting values into the settings window's controls, and reading them back, by name. A control is looked
// up under each of the names given in turn (its caption first, then its settings key), so a row is found
// whichever of its names the page that made it used. Every function is harmless when the window or the
// control does not exist: the setters do nothing and the getters answer -1 or false.
#pragma once

#include <string>
#include <vector>

class CTransOps;
class CWnd;

namespace fill {

using Names = std::vector<std::string>;

// The window when it exists, else null.
CTransOps* Window();
// The control under the first of the names that carries one (narrowed by id and nth as in Field).
CWnd* Find(const Names& names, int id = 0, int nth = 0);

void Text(const Names& names, const std::string& text, int id = 0, int nth = 0);
void Int(const Names& names, long long value, int id = 0, int nth = 0);
void Check(const Names& names, int state, int id = 0, int nth = 0);
// Checks the box when `on`; leaves it as it is otherwise.
void CheckOnly(const Names& names, bool on, int id = 0, int nth = 0);
// Selects entry `index` of a list; an index outside the list leaves no entry selected.
void Select(const Names& names, int index, int id = 0, int nth = 0);
// Selects the first entry that begins with the prefix; none when no entry does.
void SelectPrefix(const Names& names, const std::string& prefix, int id = 0, int nth = 0);
// Selects the first entry whose item data is `data`; none when no entry has it.
void SelectData(const Names& names, long long data, int id = 0, int nth = 0);
// A slider takes the position and its value label (when it has one) the text.
void Slider(const Names& names, int pos, const std::string& label, int id = 0);
void Show(const Names& names, bool show);

int CheckState(const Names& names, int id = 0, int nth = 0);  // -1 without the control
int Selection(const Names& names, int id = 0, int nth = 0);   // -1 without the control or selection
int Position(const Names& names, int id = 0, int nth = 0);    // -1 without the control
bool TextOf(const Names& names, std::string& text, int id = 0, int nth = 0);

}  // namespace fill
