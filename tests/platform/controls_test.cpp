// Message boxes, dialogs from templates, file dialogs and list boxes on the headless backend:
// what is shown is recorded, the responder's answers reach the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/window_model.h"
#include "resources/templates/dialog_ids.h"

namespace tavrin {
namespace {

std::int64_t quietProc(WindowId window, std::uint32_t message, std::int64_t value, std::int64_t detail) {
  return defaultWindowProc(window, message, value, detail);
}

// A position dialog procedure as the setup uses it: installs its texts, White ends with 1,
// Black with 0, nothing else closes it.
std::int64_t positionProc(WindowId dialog, std::uint32_t message, std::int64_t value, std::int64_t) {
  if (message == MsgDialogInit) {
    setDialogCaption(dialog, "Dáma 9  pozice");
    setDialogItemText(dialog, PositionMoveIsText, "Na tahu je");
  }
  if (message == MsgCommand && value == PositionWhiteButton) endDialog(dialog, 1);
  if (message == MsgCommand && value == PositionBlackButton) endDialog(dialog, 0);
  return 0;
}

// A header dialog procedure that limits the Event field and keeps what was typed.
std::string AcceptedEvent;
std::int64_t headerProc(WindowId dialog, std::uint32_t message, std::int64_t value, std::int64_t) {
  if (message == MsgDialogInit) {
    setDialogItemLimit(dialog, HeaderEventEdit, 5);
    setDialogItemText(dialog, HeaderWhiteEdit, "White");
    showDialogItem(dialog, ChooserNextButton, false);
  }
  if (message == MsgCommand && value == HeaderAcceptButton) {
    AcceptedEvent = dialogItemText(dialog, HeaderEventEdit, 97);
    endDialog(dialog, 1);
  }
  if (message == MsgCommand && value == HeaderStornoButton) endDialog(dialog, 0);
  return 0;
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installHeadlessBackend();
    AcceptedEvent.clear();
    ASSERT_TRUE(registerWindowClass(WindowClass{"Quiet", quietProc}));
    WindowSpec windowSpec;
    windowSpec.className = "Quiet";
    windowSpec.width = 400;
    windowSpec.height = 400;
    owner = createWindow(windowSpec);
  }
  void TearDown() override { resetHeadless(); }

  WindowId owner = NoWindow;
};

TEST_F(ControlsTest, MessageBoxesAreRecordedAndAnswered) {
  setHeadlessResponder(HeadlessResponder{[](const ShownMessageBox& box) {
    return box.text == "New Game?" ? MessageBoxAnswer::No : MessageBoxAnswer::Yes;
  }});
  EXPECT_EQ(showMessageBox(owner, "New Game?", "Tavrin 9", MessageBoxKind::Question), MessageBoxAnswer::No);
  EXPECT_EQ(showMessageBox(owner, "Setup a Position?", "Tavrin 9  Position", MessageBoxKind::WarningQuestion),
            MessageBoxAnswer::Yes);
  // A report is answered OK whatever the responder says.
  EXPECT_EQ(showMessageBox(owner, "Draw !!!", "Tavrin 9", MessageBoxKind::Information), MessageBoxAnswer::Ok);
  ASSERT_EQ(ShownMessageBoxes.size(), 3u);
  EXPECT_EQ(ShownMessageBoxes[1].caption, "Tavrin 9  Position");
  EXPECT_EQ(ShownMessageBoxes[1].kind, MessageBoxKind::WarningQuestion);
  EXPECT_EQ(ShownMessageBoxes[1].answer, MessageBoxAnswer::Yes);
  EXPECT_EQ(ShownMessageBoxes[2].answer, MessageBoxAnswer::Ok);
  EXPECT_EQ(ShownMessageBoxes[0].owner, owner);

  // Without a responder: questions Yes, reports OK.
  setHeadlessResponder(HeadlessResponder{});
  EXPECT_EQ(showMessageBox(owner, "q", "c", MessageBoxKind::Question), MessageBoxAnswer::Yes);
  EXPECT_EQ(showMessageBox(owner, "e", "c", MessageBoxKind::Error), MessageBoxAnswer::Ok);
}

TEST_F(ControlsTest, AMessageBoxFromTheThinkingThreadIsShownByTheUiThread) {
  std::thread::id responderThread;
  setHeadlessResponder(HeadlessResponder{[&](const ShownMessageBox&) {
    responderThread = std::this_thread::get_id();
    return MessageBoxAnswer::No;
  }});
  std::atomic<bool> answered{false};
  MessageBoxAnswer answer = MessageBoxAnswer::Yes;
  std::thread thinker([&] {
    answer = showMessageBox(owner, "I offer a Draw !", "Tavrin 9", MessageBoxKind::Question);
    answered = true;
  });
  ASSERT_TRUE(pumpUntil([&] { return answered.load(); }));
  thinker.join();
  EXPECT_EQ(answer, MessageBoxAnswer::No);
  EXPECT_EQ(responderThread, std::this_thread::get_id());
  ASSERT_EQ(ShownMessageBoxes.size(), 1u);
}

TEST_F(ControlsTest, AQuestionFromAThreadThatIsNeverShownCountsAsDeclined) {
  MessageBoxAnswer answer = MessageBoxAnswer::Yes;
  int result = 5;
  std::thread thinker([&] {
    answer = showMessageBox(owner, "I offer a Draw !", "Tavrin 9", MessageBoxKind::Question);
  });
  while (waitingCallCount() == 0) std::this_thread::yield();
  resetHeadless();
  thinker.join();
  EXPECT_EQ(answer, MessageBoxAnswer::No);
  EXPECT_TRUE(ShownMessageBoxes.empty());
  std::thread chooser([&] { result = runModalDialog(NoWindow, DialogPositionId, positionProc); });
  while (waitingCallCount() == 0) std::this_thread::yield();
  resetHeadless();
  chooser.join();
  EXPECT_EQ(result, -1);
}

TEST_F(ControlsTest, PositionDialogAnswersAndIsRecorded) {
  setHeadlessResponder(HeadlessResponder{nullptr, [](WindowId dialog, int templateId) {
    EXPECT_EQ(templateId, DialogPositionId);
    EXPECT_FALSE(clickDialogButton(dialog, 4711)) << "no such control";
    clickDialogButton(dialog, DialogCancel);  // Esc: the procedure ignores it
    clickDialogButton(dialog, PositionBlackButton);
  }});
  EXPECT_EQ(runModalDialog(owner, DialogPositionId, positionProc), 0);
  ASSERT_EQ(ShownDialogs.size(), 1u);
  const ShownDialog& shown = ShownDialogs[0];
  EXPECT_EQ(shown.templateId, DialogPositionId);
  EXPECT_EQ(shown.caption, "Dáma 9  pozice");
  EXPECT_EQ(shown.textsAtOpen.at(PositionMoveIsText), "Na tahu je");
  EXPECT_EQ(shown.textsAtOpen.at(PositionWhiteButton), "White");
  EXPECT_EQ(shown.result, 0);
  EXPECT_TRUE(shown.endedByProcedure);

  // The default responder presses the first button: White.
  setHeadlessResponder(HeadlessResponder{});
  EXPECT_EQ(runModalDialog(owner, DialogPositionId, positionProc), 1);
}

// A dialog opens centred over its owner's window where that is now and at its size, kept on
// the screen (1280 x 1024); without an owner, centred on the screen. The position dialog is
// 213 x 105 pixels.
TEST_F(ControlsTest, DialogsOpenCentredOverTheirOwner) {
  struct Case {
    Rect ownerFrame;
    WindowId owner;
    Rect dialog;
  };
  const WindowId child = [&] {
    WindowSpec childWindow;
    childWindow.className = "Quiet";
    childWindow.kind = WindowKind::Child;
    childWindow.parent = owner;
    childWindow.width = 50;
    childWindow.height = 50;
    return createWindow(childWindow);
  }();
  const Case cases[] = {
      {{100, 200, 1000, 900}, owner, {443, 497, 656, 602}},
      {{300, 50, 700, 450}, owner, {393, 197, 606, 302}},
      {{300, 50, 700, 450}, child, {393, 197, 606, 302}},  // over the window holding the child
      {{1200, 980, 1600, 1300}, owner, {1067, 919, 1280, 1024}},
      {{300, 50, 700, 450}, NoWindow, {533, 459, 746, 564}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ownerFrame.left << "," << c.ownerFrame.top);
    moveWindow(owner, c.ownerFrame.left, c.ownerFrame.top, c.ownerFrame.width(), c.ownerFrame.height());
    Rect shown{};
    setHeadlessResponder(HeadlessResponder{nullptr, [&](WindowId dialog, int) {
      shown = windowRect(dialog);
      clickDialogButton(dialog, PositionWhiteButton);
    }});
    EXPECT_EQ(runModalDialog(c.owner, DialogPositionId, positionProc), 1);
    EXPECT_EQ(shown, c.dialog);
  }
}

TEST_F(ControlsTest, DialogFieldsHonourLimitsVisibilityAndTheResponderLeavingItOpen) {
  setHeadlessResponder(HeadlessResponder{nullptr, [](WindowId dialog, int) {
    EXPECT_TRUE(typeDialogText(dialog, HeaderEventEdit, "Mistrovství"));
    EXPECT_FALSE(typeDialogText(dialog, HeaderAcceptButton, "x")) << "a button is not typed into";
    EXPECT_EQ(dialogItemText(dialog, HeaderEventEdit), "Mistr");
    EXPECT_EQ(dialogItemText(dialog, HeaderWhiteEdit, 3), "Whi");
    EXPECT_FALSE(dialogItemVisible(dialog, ChooserNextButton));
    EXPECT_FALSE(clickDialogButton(dialog, ChooserNextButton)) << "a hidden button cannot be pressed";
    clickDialogButton(dialog, HeaderAcceptButton);
  }});
  EXPECT_EQ(runModalDialog(owner, DialogGameChooserId, headerProc), 1);
  EXPECT_EQ(AcceptedEvent, "Mistr");
  EXPECT_EQ(ShownDialogs.back().textsAtEnd.at(HeaderEventEdit), "Mistr");

  // A responder that presses nothing leaves the dialog open: it ends with -1 and says so.
  setHeadlessResponder(HeadlessResponder{nullptr, [](WindowId, int) {}});
  EXPECT_EQ(runModalDialog(owner, DialogGameHeaderId, headerProc), -1);
  EXPECT_FALSE(ShownDialogs.back().endedByProcedure);
  EXPECT_EQ(runModalDialog(owner, 4711, headerProc), -1) << "unknown template";
  EXPECT_EQ(ShownDialogs.size(), 2u);
}

TEST_F(ControlsTest, DialogTemplatesHoldTheirControls) {
  struct Expected {
    int id;
    int width;
    int height;
    std::vector<int> controls;
  };
  const std::vector<int> header = {HeaderEventEdit, HeaderSiteEdit, HeaderDateEdit, HeaderRoundEdit,
                                   HeaderWhiteEdit, HeaderBlackEdit, HeaderWhiteEloEdit, HeaderBlackEloEdit,
                                   HeaderWhiteClockEdit, HeaderBlackClockEdit, HeaderPlyCountEdit,
                                   HeaderResultEdit, HeaderAcceptButton, HeaderStornoButton, HeaderGroupBox};
  std::vector<int> chooser = header;
  chooser.insert(chooser.end(), {ChooserCounter, ChooserPreviousButton, ChooserNextButton});
  const Expected expected[] = {
      {DialogAboutId, 187, 111, {DialogOk}},
      {DialogGameHeaderId, 260, 196, header},
      {DialogPositionId, 142, 65, {PositionMoveIsText, PositionWhiteButton, PositionBlackButton}},
      {DialogGameChooserId, 260, 196, chooser},
  };
  for (const Expected& e : expected) {
    const DialogTemplate* dialog = findDialogTemplate(e.id);
    ASSERT_NE(dialog, nullptr) << e.id;
    EXPECT_EQ(dialog->width, e.width) << e.id;
    EXPECT_EQ(dialog->height, e.height) << e.id;
    for (const int id : e.controls) {
      const auto found = std::count_if(dialog->controls.begin(), dialog->controls.end(),
                                       [&](const ControlTemplate& c) { return c.id == id; });
      EXPECT_EQ(found, 1) << "dialog " << e.id << " control " << id;
    }
    // Every control lies inside the dialog.
    for (const ControlTemplate& c : dialog->controls) {
      EXPECT_GE(c.x, 0) << e.id << "/" << c.id;
      EXPECT_LE(c.x + c.width, dialog->width) << e.id << "/" << c.id;
      EXPECT_LE(c.y + c.height, dialog->height) << e.id << "/" << c.id;
    }
  }
  // Each header field has its label beside it.
  const DialogTemplate* headerDialog = findDialogTemplate(DialogGameHeaderId);
  for (const int edit : header) {
    if (edit < HeaderEventEdit || edit > HeaderResultEdit) continue;
    EXPECT_TRUE(std::any_of(headerDialog->controls.begin(), headerDialog->controls.end(),
                            [&](const ControlTemplate& c) {
                              return c.id == edit + HeaderLabelOffset && c.kind == ControlKind::Static;
                            }))
        << edit;
  }
  const DialogTemplate* position = findDialogTemplate(DialogPositionId);
  EXPECT_FALSE(position->systemMenu);
  EXPECT_EQ(position->controls[1].x, 49);
  EXPECT_EQ(position->controls[1].text, "The Move is");
  const DialogTemplate* about = findDialogTemplate(DialogAboutId);
  EXPECT_EQ(std::count_if(about->controls.begin(), about->controls.end(),
                          [](const ControlTemplate& c) { return c.imageResource == AboutPictureResource; }),
            2);
  EXPECT_EQ(findDialogTemplate(4711), nullptr);
}

TEST_F(ControlsTest, FileDialogsAreRecordedWithTheirFilters) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.owner = owner;
  request.filters = {{"PDN file (*.pdn)", "*.pdn"}, {"All files (*.*)", "*.*"}};
  request.initialFolder = "/games";
  request.defaultExtension = "pdn";
  EXPECT_EQ(runFileDialog(request), std::nullopt) << "cancelled by default";
  setHeadlessResponder(HeadlessResponder{nullptr, nullptr, [](const FileDialogRequest& r) {
    return std::optional<std::string>(r.initialFolder + "/a.pdn");
  }});
  EXPECT_EQ(runFileDialog(request), std::optional<std::string>("/games/a.pdn"));
  ASSERT_EQ(ShownFileDialogs.size(), 2u);
  EXPECT_EQ(ShownFileDialogs[1].request.filters[1], (FileFilter{"All files (*.*)", "*.*"}));
  EXPECT_EQ(ShownFileDialogs[1].request.kind, FileDialogKind::Save);
  EXPECT_EQ(ShownFileDialogs[1].answer, std::optional<std::string>("/games/a.pdn"));
}

TEST_F(ControlsTest, ListBoxesKeepTheirItems) {
  const WindowId list = createListBox(owner, Rect{0, 0, 240, 100}, ListBoxStyle{true, true, false});
  ASSERT_NE(list, NoWindow);
  EXPECT_EQ(listBoxAdd(list, "1. c3-d4 f6-g5"), 0);
  EXPECT_EQ(listBoxAdd(list, "2. b2-c3"), 1);
  EXPECT_EQ(listBoxInsert(list, 0, "first"), 0);
  EXPECT_EQ(listBoxInsert(list, 99, "last"), 3);
  EXPECT_EQ(listBoxCount(list), 4);
  EXPECT_EQ(listBoxText(list, 1), "1. c3-d4 f6-g5");
  EXPECT_EQ(listBoxText(list, 4), "");
  listBoxSetSelection(list, 2);
  EXPECT_EQ(listBoxSelection(list), 2);
  listBoxInsert(list, 0, "above");
  EXPECT_EQ(listBoxSelection(list), 3) << "the selection stays on its item";
  listBoxSetSelection(list, 17);
  EXPECT_EQ(listBoxSelection(list), -1);
  listBoxSetHorizontalExtent(list, 2000);
  EXPECT_EQ(listBoxHorizontalExtent(list), 2000);
  listBoxReset(list);
  EXPECT_EQ(listBoxCount(list), 0);
  EXPECT_EQ(listBoxSelection(list), -1);
  EXPECT_TRUE(Windows.at(list).listBox->style.noSelection);
}

TEST_F(ControlsTest, ListBoxHeightHoldsWholeItemsAndScrollsToTheSelection) {
  const int item = listBoxItemHeight(NoWindow);
  const WindowId list = createListBox(owner, Rect{0, 0, 240, 5 * item + 2 + item / 2}, ListBoxStyle{});
  EXPECT_EQ(clientSize(list).height, 5 * item) << "a whole number of items";
  for (int i = 0; i < 20; ++i) listBoxAdd(list, std::to_string(i));
  listBoxSetSelection(list, 12);
  EXPECT_EQ(Windows.at(list).listBox->topIndex, 8);
  listBoxSetSelection(list, 2);
  EXPECT_EQ(Windows.at(list).listBox->topIndex, 2);
}

TEST_F(ControlsTest, AnalysisLinesFromTheThreadReachTheList) {
  const WindowId list = createListBox(owner, Rect{0, 0, 540, 200}, ListBoxStyle{false, true, true});
  std::atomic<bool> done{false};
  std::thread thinker([&] {
    for (const char* text : {"-", "c3d4 f6g5 ", "[d:2] [s:0] "}) listBoxInsert(list, 0, text);
    done = true;
  });
  ASSERT_TRUE(pumpUntil([&] { return done.load(); }));
  thinker.join();
  ASSERT_EQ(listBoxCount(list), 3);
  EXPECT_EQ(listBoxText(list, 0), "[d:2] [s:0] ");
  EXPECT_EQ(listBoxText(list, 2), "-");
}

TEST_F(ControlsTest, TooltipIsASmallPopupWithItsText) {
  const WindowId tip = createTooltip(owner, Point{500, 40}, Size{90, 22}, "Make Move");
  ASSERT_NE(tip, NoWindow);
  EXPECT_EQ(windowTitle(tip), "Make Move");
  EXPECT_EQ(windowRect(tip), (Rect{500, 40, 590, 62}));
  destroyWindow(owner);
  EXPECT_FALSE(windowExists(tip)) << "it goes with its owner";
}

}  // namespace
}  // namespace tavrin
