// Message boxes, modal dialogs from templates, file dialogs, list boxes and tooltips of the
// window-system model. What the user sees and answers comes from the backend.
#include <algorithm>
#include <atomic>

#include "platform/backend.h"
#include "platform/window_model.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

// Dialog base units of "MS Sans Serif" 8: a dialog unit is a quarter of 6 pixels across and an
// eighth of 13 pixels down.
constexpr int BaseUnitX = 6;
constexpr int BaseUnitY = 13;
constexpr int ListBoxBorder = 1;

// ---------------------------------------------------------------------------------------------
// Module state

std::atomic<WindowId> NextControlId{0x40000000};  // list boxes, tooltips and dialogs

// ---------------------------------------------------------------------------------------------
// Functions

bool isQuestion(MessageBoxKind kind) {
  return kind == MessageBoxKind::Question || kind == MessageBoxKind::WarningQuestion;
}

ListBoxRecord* findListBox(WindowId listBox) {
  WindowRecord* record = findWindowRecord(listBox);
  return record == nullptr || !record->listBox ? nullptr : &*record->listBox;
}

DialogRecord* findDialog(WindowId dialog) {
  WindowRecord* record = findWindowRecord(dialog);
  return record == nullptr || !record->dialog ? nullptr : &*record->dialog;
}

int visibleRows(const WindowRecord& record) {
  const int itemHeight = std::max(1, ActiveBackend->listBoxItemHeight());
  return std::max(1, (record.frame.height() - record.insets.top - record.insets.bottom) / itemHeight);
}

// Scrolls the list so that the item is in view.
void scrollIntoView(WindowRecord& record, int index) {
  ListBoxRecord& list = *record.listBox;
  if (index < 0) return;
  const int rows = visibleRows(record);
  if (index < list.topIndex) list.topIndex = index;
  if (index >= list.topIndex + rows) list.topIndex = index - rows + 1;
}

template <class Change>
void changeListBox(WindowId listBox, Change change) {
  callOnUiThread([&] {
    WindowRecord* record = findWindowRecord(listBox);
    if (record == nullptr || !record->listBox) return;
    change(*record);
    ActiveBackend->listBoxChanged(listBox);
  });
}

WindowId newControlWindow(ModelWindowKind kind, WindowId parent, const Rect& frame,
                          const std::string& title) {
  const WindowId id = NextControlId++;
  WindowRecord record;
  record.id = id;
  record.kind = kind;
  record.parent = parent;
  record.frame = frame;
  record.title = title;
  Windows.emplace(id, std::move(record));
  return id;
}

// The frame on the screen of the window that holds owner (children and list boxes have theirs
// in their parent's client area); the whole screen when there is none.
Rect ownerScreenFrame(WindowId owner, const ScreenMetrics& screen) {
  const WindowRecord* record = findWindowRecord(owner);
  while (record != nullptr && (record->kind == ModelWindowKind::Child || record->kind == ModelWindowKind::ListBox))
    record = findWindowRecord(record->parent);
  return record != nullptr ? record->frame : Rect{0, 0, screen.width, screen.height};
}

// A centred dialog opens centred over its owner's window as it is now, kept on the screen.
Rect centredDialogFrame(WindowId owner, Point size, const ScreenMetrics& screen) {
  const Rect over = ownerScreenFrame(owner, screen);
  const int left = std::clamp(over.left + (over.width() - size.x) / 2, 0, std::max(0, screen.width - size.x));
  const int top = std::clamp(over.top + (over.height() - size.y) / 2, 0, std::max(0, screen.height - size.y));
  return Rect{left, top, left + size.x, top + size.y};
}

int runDialogNow(WindowId owner, const DialogTemplate& dialogTemplate, DialogProc procedure) {
  const Point size = dialogUnitsToPixels(dialogTemplate, dialogTemplate.width, dialogTemplate.height);
  Rect frame{0, 0, size.x, size.y};
  if (dialogTemplate.centred) frame = centredDialogFrame(owner, size, ActiveBackend->screen());
  const WindowId id = newControlWindow(ModelWindowKind::Dialog, owner, frame, dialogTemplate.caption);
  WindowRecord& record = Windows.at(id);
  record.dialog.emplace();
  record.dialog->dialogTemplate = dialogTemplate;
  record.dialog->procedure = procedure;
  for (const ControlTemplate& control : dialogTemplate.controls)
    record.dialog->controls.push_back(ControlRecord{control, true, 0});

  if (procedure != nullptr) procedure(id, MsgDialogInit, 0, 0);
  const DialogRecord* dialog = findDialog(id);
  if (dialog != nullptr && !dialog->ended) ActiveBackend->runDialog(id);
  dialog = findDialog(id);
  const int result = dialog == nullptr ? -1 : (dialog->ended ? dialog->result : -1);
  Windows.erase(id);
  return result;
}

}  // namespace

ControlRecord* findControl(WindowId dialog, int controlId) {
  DialogRecord* record = findDialog(dialog);
  if (record == nullptr) return nullptr;
  for (ControlRecord& control : record->controls)
    if (control.control.id == controlId) return &control;
  return nullptr;
}

Point dialogUnitsToPixels(const DialogTemplate& /*dialogTemplate*/, int x, int y) {
  return Point{x * BaseUnitX / 4, y * BaseUnitY / 8};
}

// --- Message boxes ---------------------------------------------------------------------------

MessageBoxAnswer showMessageBox(WindowId owner, const std::string& text,
                                const std::string& caption, MessageBoxKind kind) {
  // A box that could not be shown (the window system was reset meanwhile) counts as declined.
  MessageBoxAnswer answer = MessageBoxAnswer::No;
  runOnUiThread([&] { answer = ActiveBackend->messageBox(owner, text, caption, kind); });
  // A question is answered Yes or No, a report with OK, whatever the backend said.
  if (isQuestion(kind)) return answer == MessageBoxAnswer::Yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
  return MessageBoxAnswer::Ok;
}

// --- Dialogs ---------------------------------------------------------------------------------

int runModalDialog(WindowId owner, int templateId, DialogProc procedure) {
  const DialogTemplate* dialogTemplate = findDialogTemplate(templateId);
  if (dialogTemplate == nullptr) return -1;
  return runModalDialog(owner, *dialogTemplate, procedure);
}

int runModalDialog(WindowId owner, const DialogTemplate& dialogTemplate, DialogProc procedure) {
  int result = -1;
  runOnUiThread([&] { result = runDialogNow(owner, dialogTemplate, procedure); });
  return result;
}

void endDialog(WindowId dialog, int result) {
  callOnUiThread([&] {
    DialogRecord* record = findDialog(dialog);
    if (record == nullptr || record->ended) return;
    record->ended = true;
    record->result = result;
    ActiveBackend->dialogChanged(dialog);
  });
}

void setDialogCaption(WindowId dialog, const std::string& caption) {
  callOnUiThread([&] {
    DialogRecord* record = findDialog(dialog);
    if (record == nullptr) return;
    record->dialogTemplate.caption = caption;
    Windows.at(dialog).title = caption;
    ActiveBackend->dialogChanged(dialog);
  });
}

std::string dialogCaption(WindowId dialog) {
  return callOnUiThread([&] {
    const DialogRecord* record = findDialog(dialog);
    return record == nullptr ? std::string() : record->dialogTemplate.caption;
  });
}

bool setDialogItemText(WindowId dialog, int controlId, const std::string& text) {
  return callOnUiThread([&] {
    ControlRecord* control = findControl(dialog, controlId);
    if (control == nullptr) return false;
    control->control.text = text;
    ActiveBackend->dialogChanged(dialog);
    return true;
  });
}

std::string dialogItemText(WindowId dialog, int controlId, std::size_t maxCharacters) {
  return callOnUiThread([&] {
    const ControlRecord* control = findControl(dialog, controlId);
    return control == nullptr ? std::string() : utf8Prefix(control->control.text, maxCharacters);
  });
}

void setDialogItemLimit(WindowId dialog, int controlId, std::size_t maxCharacters) {
  callOnUiThread([&] {
    if (ControlRecord* control = findControl(dialog, controlId)) {
      control->limit = maxCharacters;
      ActiveBackend->dialogChanged(dialog);
    }
  });
}

void showDialogItem(WindowId dialog, int controlId, bool visible) {
  callOnUiThread([&] {
    if (ControlRecord* control = findControl(dialog, controlId)) {
      control->visible = visible;
      ActiveBackend->dialogChanged(dialog);
    }
  });
}

bool dialogItemVisible(WindowId dialog, int controlId) {
  return callOnUiThread([&] {
    const ControlRecord* control = findControl(dialog, controlId);
    return control != nullptr && control->visible;
  });
}

int dialogTemplateId(WindowId dialog) {
  return callOnUiThread([&] {
    const DialogRecord* record = findDialog(dialog);
    return record == nullptr ? 0 : record->dialogTemplate.id;
  });
}

bool feedDialogText(WindowId dialog, int controlId, const std::string& text) {
  return callOnUiThread([&] {
    ControlRecord* control = findControl(dialog, controlId);
    if (control == nullptr || control->control.kind != ControlKind::Edit) return false;
    control->control.text = control->limit == 0 ? text : utf8Prefix(text, control->limit);
    return true;
  });
}

bool feedDialogCommand(WindowId dialog, int controlId) {
  return callOnUiThread([&] {
    const DialogRecord* record = findDialog(dialog);
    if (record == nullptr || record->ended) return false;
    // The cancel command (Esc, the close box) exists without a control of its own.
    const ControlRecord* control = findControl(dialog, controlId);
    if (control == nullptr && controlId != DialogCancel) return false;
    if (control != nullptr && !control->visible) return false;
    if (record->procedure != nullptr) record->procedure(dialog, MsgCommand, controlId, 0);
    return true;
  });
}

// --- File dialogs ----------------------------------------------------------------------------

std::optional<std::string> runFileDialog(const FileDialogRequest& request) {
  return callOnUiThread([&] { return ActiveBackend->fileDialog(request); });
}

// --- List boxes and tooltips -----------------------------------------------------------------

WindowId createListBox(WindowId parent, const Rect& rect, const ListBoxStyle& style) {
  return callOnUiThread([&]() -> WindowId {
    if (findWindowRecord(parent) == nullptr) return NoWindow;
    // The list box keeps a whole number of items in view: its height shrinks to fit them.
    const int itemHeight = std::max(1, ActiveBackend->listBoxItemHeight());
    const int inner = std::max(0, rect.height() - 2 * ListBoxBorder) / itemHeight * itemHeight;
    const Rect frame{rect.left, rect.top, rect.right, rect.top + inner + 2 * ListBoxBorder};
    const WindowId id = newControlWindow(ModelWindowKind::ListBox, parent, frame, std::string());
    WindowRecord& record = Windows.at(id);
    record.insets = FrameInsets{ListBoxBorder, ListBoxBorder, ListBoxBorder, ListBoxBorder};
    record.listBox.emplace();
    record.listBox->style = style;
    ActiveBackend->windowCreated(id);
    return id;
  });
}

int listBoxAdd(WindowId listBox, const std::string& text) { return listBoxInsert(listBox, -1, text); }

int listBoxInsert(WindowId listBox, int index, const std::string& text) {
  int inserted = -1;
  changeListBox(listBox, [&](WindowRecord& record) {
    std::vector<std::string>& items = record.listBox->items;
    if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
    items.insert(items.begin() + index, text);
    ListBoxRecord& list = *record.listBox;
    if (list.selection >= index) ++list.selection;
    inserted = index;
  });
  return inserted;
}

void listBoxReset(WindowId listBox) {
  changeListBox(listBox, [](WindowRecord& record) {
    record.listBox->items.clear();
    record.listBox->selection = -1;
    record.listBox->topIndex = 0;
  });
}

int listBoxCount(WindowId listBox) {
  return callOnUiThread([&] {
    const ListBoxRecord* list = findListBox(listBox);
    return list == nullptr ? 0 : static_cast<int>(list->items.size());
  });
}

std::string listBoxText(WindowId listBox, int index) {
  return callOnUiThread([&] {
    const ListBoxRecord* list = findListBox(listBox);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->items.size())) return std::string();
    return list->items[static_cast<std::size_t>(index)];
  });
}

void listBoxSetSelection(WindowId listBox, int index) {
  changeListBox(listBox, [&](WindowRecord& record) {
    const int count = static_cast<int>(record.listBox->items.size());
    record.listBox->selection = index >= 0 && index < count ? index : -1;
    scrollIntoView(record, record.listBox->selection);
  });
}

int listBoxSelection(WindowId listBox) {
  return callOnUiThread([&] {
    const ListBoxRecord* list = findListBox(listBox);
    return list == nullptr ? -1 : list->selection;
  });
}

void listBoxSetHorizontalExtent(WindowId listBox, int pixels) {
  changeListBox(listBox, [&](WindowRecord& record) { record.listBox->horizontalExtent = std::max(0, pixels); });
}

int listBoxHorizontalExtent(WindowId listBox) {
  return callOnUiThread([&] {
    const ListBoxRecord* list = findListBox(listBox);
    return list == nullptr ? 0 : list->horizontalExtent;
  });
}

int listBoxItemHeight(WindowId /*listBox*/) { return std::max(1, ActiveBackend->listBoxItemHeight()); }

void feedListBoxScroll(WindowId listBox, int topIndex) {
  changeListBox(listBox, [&](WindowRecord& record) {
    const int count = static_cast<int>(record.listBox->items.size());
    record.listBox->topIndex = std::clamp(topIndex, 0, std::max(0, count - 1));
  });
}

WindowId createTooltip(WindowId owner, Point screenPosition, Size size, const std::string& text) {
  return callOnUiThread([&]() -> WindowId {
    const Rect frame{screenPosition.x, screenPosition.y, screenPosition.x + std::max(0, size.width),
                     screenPosition.y + std::max(0, size.height)};
    const WindowId id = newControlWindow(ModelWindowKind::Tooltip, owner, frame, text);
    WindowRecord& record = Windows.at(id);
    record.insets = ActiveBackend->frame(WindowKind::Tooltip, false, false, false);
    record.topmost = true;
    record.surface = createBitmap(size.width - record.insets.left - record.insets.right,
                                  size.height - record.insets.top - record.insets.bottom, ColourWhite);
    ActiveBackend->windowCreated(id);
    return id;
  });
}

}  // namespace tavrin
