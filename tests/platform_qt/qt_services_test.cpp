// Modal boxes and dialogs, file dialogs, the single-instance socket, sound, thread priority and
// the text renderer of the Qt backend on the offscreen platform.
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/qt/qt_sound.h"
#include "platform/window_model.h"
#include "qt_test_support.h"
#include "resources/embedded_resources.h"
#include "resources/templates/dialog_ids.h"

namespace tavrin {
namespace {

QMessageBox::StandardButton buttonFor(MessageBoxAnswer answer) {
  switch (answer) {
    case MessageBoxAnswer::Yes:
      return QMessageBox::Yes;
    case MessageBoxAnswer::No:
      return QMessageBox::No;
    case MessageBoxAnswer::Ok:
      return QMessageBox::Ok;
  }
  return QMessageBox::Ok;
}

TEST_F(QtBackendTest, MessageBoxesOfEachKindAreAnsweredThroughTheirButtons) {
  struct Case {
    MessageBoxKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    MessageBoxAnswer pressed;
  };
  const Case cases[] = {
      {MessageBoxKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, MessageBoxAnswer::No},
      {MessageBoxKind::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, MessageBoxAnswer::Yes},
      {MessageBoxKind::WarningQuestion, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, MessageBoxAnswer::Yes},
      {MessageBoxKind::Information, QMessageBox::Information, QMessageBox::Ok, MessageBoxAnswer::Ok},
      {MessageBoxKind::Error, QMessageBox::Critical, QMessageBox::Ok, MessageBoxAnswer::Ok},
  };
  const WindowId window = makeWindow(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    bool seen = false;
    QtModalHook = [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), c.buttons);
      EXPECT_EQ(box->text(), QString::fromUtf8("Tato změna varianty maže tahy!"));
      EXPECT_EQ(box->windowTitle(), QString("Tavrin 9.0"));
      EXPECT_EQ(box->parentWidget(), qtWindowWidget(window));
      box->button(buttonFor(c.pressed))->click();
    };
    EXPECT_EQ(showMessageBox(window, "Tato změna varianty maže tahy!", "Tavrin 9.0", c.kind), c.pressed);
    EXPECT_TRUE(seen);
  }
}

TEST_F(QtBackendTest, SendFromAnotherThreadRunsWhileAMessageBoxWaits) {
  const WindowId window = makeWindow(true);
  std::atomic<bool> sent{false};
  std::int64_t result = 0;
  std::thread thinking;
  QtModalHook = [&](QWidget* modal) {
    // The thread sends while the box is up; the user answers once the send has come back.
    thinking = std::thread([&] {
      result = sendMessage(window, MsgDouble, 4);
      sent = true;
    });
    auto* poll = new QTimer(modal);
    QObject::connect(poll, &QTimer::timeout, modal, [&, modal] {
      if (sent) static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
    });
    poll->start(5);
  };
  EXPECT_EQ(showMessageBox(window, "Stop?", "Tavrin 9.0", MessageBoxKind::Question), MessageBoxAnswer::Yes);
  thinking.join();
  EXPECT_EQ(result, 8);
}

TEST_F(QtBackendTest, MessageBoxAskedByAnotherThreadShowsOnTheUserInterfaceThread) {
  const WindowId window = makeWindow(true);
  std::thread::id shownOn;
  QtModalHook = [&](QWidget* modal) {
    shownOn = std::this_thread::get_id();
    static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
  };
  MessageBoxAnswer answer = MessageBoxAnswer::No;
  std::thread thinking([&] {
    answer = showMessageBox(window, "White wins!", "Tavrin 9.0", MessageBoxKind::Information);
    postQuitMessage(0);
  });
  runMessageLoop();
  thinking.join();
  EXPECT_EQ(answer, MessageBoxAnswer::Ok);
  EXPECT_EQ(shownOn, std::this_thread::get_id());
}

// The Game Header dialog's procedure: fills two fields, limits one, ends on Save and Storno.
std::string SavedEvent;
std::string SavedSite;
std::int64_t headerProc(WindowId dialog, std::uint32_t message, std::int64_t wParam, std::int64_t) {
  if (message == MsgDialogInit) {
    setDialogCaption(dialog, "Hlavička partie");
    setDialogItemText(dialog, HeaderEventEdit, "Open 2026");
    setDialogItemLimit(dialog, HeaderSiteEdit, 5);
    showDialogItem(dialog, HeaderResultEdit, false);
  }
  if (message == MsgCommand && wParam == HeaderAcceptButton) {
    SavedEvent = dialogItemText(dialog, HeaderEventEdit);
    SavedSite = dialogItemText(dialog, HeaderSiteEdit);
    endDialog(dialog, DialogOk);
  }
  if (message == MsgCommand && (wParam == HeaderStornoButton || wParam == DialogCancel)) endDialog(dialog, 7);
  return 0;
}

template <class Widget>
Widget* control(QWidget* dialog, int id) {
  return dialog->findChild<Widget*>(QString("control-%1").arg(id));
}

void typeInto(QWidget* widget, const QString& text) {
  widget->setFocus();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
  }
}

TEST_F(QtBackendTest, TemplateDialogShowsTheModelAndFeedsTypingAndButtons) {
  const WindowId window = makeWindow(true);
  SavedEvent.clear();
  SavedSite.clear();
  QtModalHook = [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Hlavička partie"));
    auto* event = control<QLineEdit>(dialog, HeaderEventEdit);
    auto* site = control<QLineEdit>(dialog, HeaderSiteEdit);
    auto* save = control<QPushButton>(dialog, HeaderAcceptButton);
    ASSERT_TRUE(event && site && save);
    EXPECT_EQ(event->text(), QString("Open 2026"));
    EXPECT_EQ(site->maxLength(), 5);
    EXPECT_FALSE(control<QLineEdit>(dialog, HeaderResultEdit)->isVisible());
    EXPECT_TRUE(save->isDefault());
    EXPECT_EQ(save->text(), QString("Save"));
    // Placed by dialog units in the dialog's font.
    const QSize base = qtDialogBaseUnits();
    EXPECT_EQ(save->geometry(), QRect(66 * base.width() / 4, 174 * base.height() / 8, 50 * base.width() / 4,
                                      14 * base.height() / 8));
    EXPECT_EQ(dialog->size(), QSize(260 * base.width() / 4, 196 * base.height() / 8));
    typeInto(site, "Londýn");
    EXPECT_EQ(site->text(), QString::fromUtf8("Londý"));
    save->click();
  };
  EXPECT_EQ(runModalDialog(window, DialogGameHeaderId, headerProc), DialogOk);
  EXPECT_EQ(SavedEvent, "Open 2026");
  EXPECT_EQ(SavedSite, "Londý");

  // Esc is the cancel command, answered by the procedure.
  QtModalHook = [](QWidget* dialog) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);
  };
  EXPECT_EQ(runModalDialog(window, DialogGameHeaderId, headerProc), 7);
  EXPECT_EQ(runModalDialog(window, 999, headerProc), -1);
}

// The position dialog's one-line text is sized for a narrower font than Qt's: it shows whole,
// on one line, inside the dialog.
std::int64_t positionProc(WindowId dialog, std::uint32_t message, std::int64_t wParam, std::int64_t) {
  if (message == MsgDialogInit) setDialogItemText(dialog, PositionMoveIsText, "The Move is");
  if (message == MsgCommand && wParam == PositionWhiteButton) endDialog(dialog, 1);
  return 0;
}

TEST_F(QtBackendTest, OneLineTextOfADialogIsNotCutOff) {
  const WindowId window = makeWindow(true);
  QtModalHook = [&](QWidget* dialog) {
    auto* text = control<QLabel>(dialog, PositionMoveIsText);
    ASSERT_TRUE(text != nullptr);
    EXPECT_EQ(text->text(), QString("The Move is"));
    const QFontMetrics metrics(text->font());
    EXPECT_GE(text->width(), metrics.horizontalAdvance(text->text()));
    EXPECT_LT(text->height(), 2 * metrics.height());
    EXPECT_GE(text->geometry().left(), 0);
    EXPECT_LE(text->geometry().right(), dialog->width());
    control<QPushButton>(dialog, PositionWhiteButton)->click();
  };
  EXPECT_EQ(runModalDialog(window, DialogPositionId, positionProc), 1);
}

// Message boxes, the program's dialogs and the file dialog open centred over the main window
// wherever it was moved and however large it was made.
TEST_F(QtBackendTest, DialogsOpenCentredOverTheirWindow) {
  struct Place {
    QPoint at;
    QSize client;
  };
  for (const Place& place : {Place{{150, 90}, {500, 420}}, Place{{20, 300}, {760, 380}}}) {
    SCOPED_TRACE(::testing::Message() << place.at.x() << "," << place.at.y());
    const WindowId window = makeWindow(true, place.client.width(), place.client.height());
    QWidget* main = qtWindowWidget(window);
    main->move(place.at);
    main->show();
    QCoreApplication::processEvents();
    const QRect over = main->frameGeometry();
    ASSERT_EQ(over.topLeft(), place.at);
    const auto expectCentred = [&](QWidget* modal) {
      const QRect shown = modal->frameGeometry();
      EXPECT_LE(std::abs(shown.center().x() - over.center().x()), 1) << shown.x() << " " << shown.width();
      EXPECT_LE(std::abs(shown.center().y() - over.center().y()), 1) << shown.y() << " " << shown.height();
    };
    int seen = 0;
    QtModalHook = [&](QWidget* modal) {
      ++seen;
      expectCentred(modal);
      static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    };
    showMessageBox(window, "Hra skončila", "Tavrin", MessageBoxKind::Information);
    QtModalHook = [&](QWidget* dialog) {
      ++seen;
      expectCentred(dialog);
      control<QPushButton>(dialog, PositionWhiteButton)->click();
    };
    EXPECT_EQ(runModalDialog(window, DialogPositionId, positionProc), 1);
    QtModalHook = [&](QWidget* modal) {
      ++seen;
      expectCentred(modal);
      static_cast<QDialog*>(modal)->reject();
    };
    FileDialogRequest request;
    request.owner = window;
    EXPECT_FALSE(runFileDialog(request).has_value());
    EXPECT_EQ(seen, 3);
    destroyWindow(window);
  }
}

TEST_F(QtBackendTest, FileDialogGetsTheFiltersFolderAndName) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tavrin-qt-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "game.txt") << "1. c3-d4\n";
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.filters = {{"Game file (*.txt;*.par)", "*.txt;*.par"}, {"All files (*.*)", "*.*"}};
  request.initialFolder = folder.string();
  request.defaultExtension = "txt,pdn";
  QtModalHook = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Game file (*.txt *.par)", "All files (*.*)"}));
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder.string());
    EXPECT_EQ(dialog->defaultSuffix(), QString("txt"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    dialog->selectFile(QString::fromStdString((folder / "game.txt").string()));
    static_cast<QDialog*>(dialog)->accept();  // what the Open button does
  };
  EXPECT_EQ(runFileDialog(request), std::optional<std::string>((folder / "game.txt").string()));

  // An Open dialog that need not find its file takes a new name.
  request.mustExist = false;
  QtModalHook = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    dialog->selectFile(QString::fromStdString((folder / "new.pdn").string()));
    static_cast<QDialog*>(dialog)->accept();
  };
  EXPECT_EQ(runFileDialog(request), std::optional<std::string>((folder / "new.pdn").string()));
  request.mustExist = true;

  QtModalHook = [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
  request.kind = FileDialogKind::Save;
  EXPECT_EQ(runFileDialog(request), std::nullopt);

  // Saving over a file asks nothing here: the program asks its own question. The title given
  // replaces Qt's own.
  request.title = "Export PDN";
  QtModalHook = [&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString("Export PDN"));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    dialog->selectFile(QString::fromStdString((folder / "game.txt").string()));
    static_cast<QDialog*>(dialog)->accept();
  };
  EXPECT_EQ(runFileDialog(request), std::optional<std::string>((folder / "game.txt").string()));
  std::filesystem::remove_all(folder);
}

// Qt's own texts follow the program's language: Czech buttons in a message box and a file
// dialog, English again after the switch back.
TEST_F(QtBackendTest, ToolkitTextsFollowTheProgramsLanguage) {
  const WindowId window = makeWindow(true);
  QString yes, cancel;
  QtModalHook = [&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      yes = box->button(QMessageBox::Yes)->text();
      box->button(QMessageBox::No)->click();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text().contains("Cancel") || button->text().contains(QString::fromUtf8("Zrušit")))
        cancel = button->text();
    dialog->reject();
  };
  struct Case {
    const char* language;
    const char* yes;
    const char* cancel;
  };
  for (const Case& c : {Case{"cs", "&Ano", "Zrušit"}, Case{"en", "&Yes", "Cancel"}}) {
    SCOPED_TRACE(c.language);
    setToolkitLanguage(c.language);
    EXPECT_EQ(toolkitLanguage(), c.language);
    showMessageBox(window, "?", "Tavrin 9", MessageBoxKind::Question);
    EXPECT_EQ(yes, QString::fromUtf8(c.yes));
    FileDialogRequest request;
    runFileDialog(request);
    EXPECT_EQ(cancel.remove('&'), QString::fromUtf8(c.cancel));
  }
}

TEST(QtNameFilters, PatternsComeFromThePatternListNotTheName) {
  struct Case {
    FileFilter filter;
    const char* expected;
  };
  const Case cases[] = {
      {{"PDN file (*.pdn)", "*.pdn"}, "PDN file (*.pdn)"},
      {{"Game file (*.txt;*.par)", "*.txt;*.par"}, "Game file (*.txt *.par)"},
      {{"Soubor partie", "*.txt"}, "Soubor partie (*.txt)"},
      {{"All files (*.*)", "*.*"}, "All files (*.*)"},
  };
  for (const Case& c : cases) EXPECT_EQ(qtNameFilters({c.filter}).front().toStdString(), c.expected);
}

TEST_F(QtBackendTest, SecondClaimOfTheNameWakesTheFirstInstance) {
  const WindowId window = makeWindow(true);
  const std::string name = "Qt Test " + std::to_string(getpid());
  EXPECT_TRUE(claimSingleInstance(name));
  EXPECT_FALSE(claimSingleInstance(name));
  EXPECT_FALSE(claimSingleInstance(name));
  ASSERT_TRUE(pumpQtUntil([] { return QtInstanceWakeUps == 2; }, 2000));
  EXPECT_EQ(activeWindow(), window);
  EXPECT_TRUE(claimSingleInstance(name + " other"));
  // A reset lets the name go.
  resetQtBackend();
  EXPECT_TRUE(claimSingleInstance(name));
}

// The channel of later starts is private to the user: the socket sits in a folder only this
// user may enter, a later start hands its file over, and another user (here nobody, when the
// tests run as root) can neither wake the program nor, by taking the name first, stop its start.
namespace {

// Runs body as the user nobody in a child process; its exit status is the result (-1 when the
// child could not become nobody).
int asNobody(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

bool connectsTo(const sockaddr_un& address, socklen_t length, const std::string& request) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  if (connected) (void)!send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  close(socket);
  return connected;
}

sockaddr_un abstractAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

}  // namespace

TEST_F(QtBackendTest, InstanceChannelIsPrivateToTheUser) {
  char pattern[] = "/tmp/tavrin-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path runtime = pattern;
  const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::string oldRuntime = savedRuntime ? savedRuntime : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const WindowId window = makeWindow(true);
  const std::string name = "Qt Private " + std::to_string(getpid());
  ASSERT_TRUE(claimSingleInstance(name));
  const std::filesystem::path folder = runtime / "tavrin";
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  std::filesystem::path socketPath;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) socketPath = entry.path();
  ASSERT_TRUE(std::filesystem::is_socket(socketPath));

  // A later start of this user hands its file over.
  EXPECT_FALSE(claimSingleInstance(name, "/home/ann/club.pdn"));
  ASSERT_TRUE(pumpQtUntil([] { return QtInstanceWakeUps == 1; }, 2000));
  EXPECT_EQ(activeWindow(), window);
  EXPECT_EQ(takeForwardedFile(), std::optional<std::string>("/home/ann/club.pdn"));
  EXPECT_EQ(takeForwardedFile(), std::nullopt);

  if (geteuid() == 0) {
    // Another user cannot even reach the socket in the private folder...
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.string().size());
    const socklen_t length = static_cast<socklen_t>(sizeof address);
    EXPECT_EQ(asNobody([&] { return connectsTo(address, length, "raise") ? 1 : 0; }), 0);
    // ...and without a private folder, the abstract name it reaches ignores it.
    unsetenv("XDG_RUNTIME_DIR");
    const std::string other = name + " abstract";
    ASSERT_TRUE(claimSingleInstance(other));
    socklen_t abstractLength = 0;
    const std::string abstractName = "tavrin-instance-" + std::to_string(getuid()) + "-instance-p" +
                                     std::to_string(getpid()) + "-Qt_Private_" + std::to_string(getpid()) +
                                     "_abstract";
    const sockaddr_un abstract = abstractAddress(abstractName, abstractLength);
    EXPECT_EQ(asNobody([&] { return connectsTo(abstract, abstractLength, std::string("open\0/etc/passwd", 16)) ? 1 : 0; }), 1);
    pumpQtUntil([] { return false; }, 300);
    EXPECT_EQ(QtInstanceWakeUps, 1) << "another user's request changes nothing";
    EXPECT_EQ(takeForwardedFile(), std::nullopt);
    // A squatter of another user on the name never stops a start.
    const std::string squatted = name + " squatted";
    const std::string squattedName = "tavrin-instance-" + std::to_string(getuid()) + "-instance-p" +
                                     std::to_string(getpid()) + "-Qt_Private_" + std::to_string(getpid()) +
                                     "_squatted";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t squatter = fork();
    if (squatter == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
      socklen_t squatLength = 0;
      const sockaddr_un squat = abstractAddress(squattedName, squatLength);
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (bind(socket, reinterpret_cast<const sockaddr*>(&squat), squatLength) != 0 || listen(socket, 4) != 0)
        _exit(1);
      (void)!write(ready[1], "x", 1);
      sleep(5);
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(claimSingleInstance(squatted)) << "the start goes on";
    kill(squatter, SIGKILL);
    waitpid(squatter, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
  }
  if (savedRuntime) setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
  resetQtBackend();
  std::filesystem::remove_all(runtime);
}

// The playback devices as the kernel lists them.
int playbackDevicesInProc() {
  std::ifstream pcm("/proc/asound/pcm");
  int count = 0;
  for (std::string line; std::getline(pcm, line);) count += line.find("playback") != std::string::npos ? 1 : 0;
  return count;
}

TEST_F(QtBackendTest, SoundDeviceCountIsTheNumberOfPlaybackDevices) {
  EXPECT_EQ(soundOutputDeviceCount(), playbackDevicesInProc());
  if (soundOutputDeviceCount() == 0) {
    EXPECT_FALSE(playSound(134, false));
    EXPECT_FALSE(playSound(135, true));
  }
  EXPECT_FALSE(playSound(999, true));
}

TEST(QtWave, EmbeddedSoundsParseAndEveryCutFileIsRefused) {
  for (const int id : {134, 135, 136}) {
    SCOPED_TRACE(id);
    const ResourceBytes bytes = findResource(ResourceKind::Sound, id);
    WaveData wave;
    ASSERT_TRUE(parseWave(bytes.data, bytes.size, wave));
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_TRUE(wave.channels == 1 || wave.channels == 2);
    EXPECT_GT(wave.sampleRate, 0);
    EXPECT_GT(wave.sampleBytes, 0u);
    EXPECT_LE(wave.samples + wave.sampleBytes, bytes.data + bytes.size);
    for (std::size_t size = 0; size < bytes.size; size += size < 64 ? 1 : 997)
      EXPECT_FALSE(parseWave(bytes.data, size, wave)) << size;
    // Not PCM.
    std::vector<unsigned char> changed(bytes.data, bytes.data + bytes.size);
    for (std::size_t at = 12; at + 8 < changed.size(); ++at) {
      if (std::string(changed.begin() + static_cast<long>(at), changed.begin() + static_cast<long>(at) + 4) == "fmt ") {
        changed[at + 8] = 3;
        break;
      }
    }
    EXPECT_FALSE(parseWave(changed.data(), changed.size(), wave));
  }
}

TEST_F(QtBackendTest, BelowNormalIsOneNiceStepOnTheThreadItself) {
  errno = 0;
  const int base = getpriority(PRIO_PROCESS, 0);
  int measured = -100;
  std::thread thinking([&] {
    setCurrentThreadPriority(ThreadPriority::BelowNormal);
    measured = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  });
  thinking.join();
  EXPECT_EQ(measured, std::min(base + 1, 19));  // 19 is the lowest priority there is
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), base);  // the user-interface thread keeps its own
}

TEST_F(QtBackendTest, TextIsDrawnWithQtFontsInsideItsExtent) {
  const Font font{"Courier New", -16, false};
  const Size extent = textExtent("12:34", font);
  EXPECT_GT(extent.width, textExtent("1", font).width);
  EXPECT_GE(extent.height, 16);
  // A fixed-pitch face: every character takes the same width.
  EXPECT_EQ(textExtent("iiii", font).width, textExtent("WWWW", font).width);
  Bitmap target = createBitmap(120, 40, ColourBlack);
  drawText(target, 10, 5, "12:34", font, rgb(0, 255, 0), true, ColourBlack);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      const bool lit = getPixel(target, x, y).green > 0;
      const bool within = x >= 10 && x < 10 + extent.width && y >= 5 && y < 5 + extent.height;
      (within ? inside : outside) += lit ? 1 : 0;
      EXPECT_EQ(target.pixels[static_cast<std::size_t>(y * target.width + x)] >> 24, 0xFFu);
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace tavrin
