// Qt's message boxes and file dialogs, and the modal dialogs built from the templates: the
// controls placed by dialog units in the dialogs' font, the user's typing and presses fed into
// the model, the model's texts, limits and visibility shown.
#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"
#include "platform/window_model.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

// The characters whose mean width is the horizontal dialog base unit.
constexpr const char* AverageWidthSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int AverageWidthSampleLength = 52;
constexpr int UnlimitedEdit = 32767;

// ---------------------------------------------------------------------------------------------
// Types

// A dialog of a template: Esc and the close box are the cancel command, which the procedure
// answers; the dialog ends only when the model says it has ended.
class TemplateDialog : public QDialog {
 public:
  TemplateDialog(WindowId dialog, bool systemMenu, QWidget* owner)
      : QDialog(owner), dialog_(dialog), systemMenu_(systemMenu) {}
  std::vector<QWidget*> controls;  // one per control of the template, in its order

  void reject() override {
    if (systemMenu_) feedDialogCommand(dialog_, DialogCancel);
  }

 private:
  WindowId dialog_;
  bool systemMenu_;
};

// ---------------------------------------------------------------------------------------------
// Module state

std::map<WindowId, TemplateDialog*> RunningDialogs;

// ---------------------------------------------------------------------------------------------
// Functions

QString qtText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string stdText(const QString& text) { return text.toUtf8().toStdString(); }

// A static's text as the user reads it: "&&" is one ampersand, a single "&" marks a mnemonic.
QString labelText(const std::string& text) {
  QString shown;
  const QString source = qtText(text);
  for (qsizetype i = 0; i < source.size(); ++i) {
    if (source[i] == '&' && i + 1 < source.size()) ++i;
    else if (source[i] == '&') continue;
    shown.append(source[i]);
  }
  return shown;
}

QWidget* ownerWidget(WindowId owner) {
  QWidget* widget = topLevelWidget(owner);
  return widget != nullptr ? widget : QApplication::activeWindow();
}

QFont dialogFont() {
  QFont font = QApplication::font();
  return font;
}

QRect unitsToPixels(int x, int y, int width, int height) {
  const QSize base = qtDialogBaseUnits();
  return QRect(x * base.width() / 4, y * base.height() / 8, width * base.width() / 4, height * base.height() / 8);
}

QWidget* createControl(WindowId dialog, const ControlTemplate& control, QWidget* parent) {
  QWidget* widget = nullptr;
  const int id = control.id;
  switch (control.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment((control.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [dialog, id](const QString& text) {
        feedDialogText(dialog, id, stdText(text));
      });
      widget = edit;
      break;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::DefaultButton);
      QObject::connect(button, &QPushButton::clicked, button, [dialog, id] { feedDialogCommand(dialog, id); });
      widget = button;
      break;
    }
    case ControlKind::GroupBox:
      widget = new QGroupBox(parent);
      break;
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      Bitmap bitmap;
      if (loadBitmapResource(control.imageResource, bitmap)) {
        const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                           bitmap.width * 4, QImage::Format_RGB32);
        picture->setPixmap(QPixmap::fromImage(image.copy()));
      }
      widget = picture;
      break;
    }
  }
  widget->setObjectName(QString("control-%1").arg(control.id));
  QRect geometry = unitsToPixels(control.x, control.y, control.width, control.height);
  // A picture takes the size of its bitmap.
  if (control.kind == ControlKind::Picture) {
    if (const auto* picture = static_cast<QLabel*>(widget); !picture->pixmap().isNull())
      geometry.setSize(picture->pixmap().size());
  }
  widget->setGeometry(geometry);
  if (control.kind == ControlKind::GroupBox) widget->lower();
  return widget;
}

// Where a dialog of the size opens: centred over its owner's window as it is now, wherever it
// was moved and however large it was made (the dialog's title bar and borders taken to be as
// large as the owner's), kept inside the free area of the owner's screen; without an owner,
// centred on the screen.
QPoint centredPlace(const QSize& size, const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  QRect over = area;
  QSize outer = size;
  if (owner != nullptr) {
    const QWidget* window = owner->window();
    over = window->frameGeometry();
    outer += over.size() - window->geometry().size();
  }
  QPoint place(over.left() + (over.width() - outer.width()) / 2, over.top() + (over.height() - outer.height()) / 2);
  if (area.isValid()) {
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  }
  return place;
}

void placeDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner) {
  const QRect size = unitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.width, dialogTemplate.height);
  dialog.setFixedSize(size.size());
  if (dialogTemplate.centred || owner == nullptr)
    dialog.move(centredPlace(size.size(), owner));
  else
    dialog.move(owner->mapToGlobal(QPoint(0, 0)) + size.topLeft());
}

}  // namespace

QSize qtDialogBaseUnits() {
  const QFontMetrics metrics(dialogFont());
  const int width = (metrics.horizontalAdvance(QString(AverageWidthSample)) / (AverageWidthSampleLength / 2) + 1) / 2;
  return QSize(std::max(1, width), std::max(1, metrics.height()));
}

void announceModal(QWidget* modal) {
  // Runs once the modal widget's own event loop has started.
  QTimer::singleShot(0, modal, [modal] {
    if (QtModalHook) QtModalHook(modal);
  });
}

// --- Qt's own texts --------------------------------------------------------------------------

namespace {

QTranslator* ToolkitTranslator = nullptr;

}  // namespace

void installQtTranslations(const std::string& languageCode) {
  if (ToolkitTranslator != nullptr) {
    QCoreApplication::removeTranslator(ToolkitTranslator);
    delete ToolkitTranslator;
    ToolkitTranslator = nullptr;
  }
  const QLocale locale(qtText(languageCode));
  QLocale::setDefault(locale);
  if (languageCode == "en") return;  // Qt's own texts are English
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
  QCoreApplication::installTranslator(translator.get());
  ToolkitTranslator = translator.release();
}

// --- Message boxes ---------------------------------------------------------------------------

MessageBoxAnswer runQtMessageBox(WindowId owner, const std::string& text, const std::string& caption,
                                 MessageBoxKind kind) {
  QMessageBox box(ownerWidget(owner));
  box.setWindowTitle(qtText(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(qtText(text));
  const bool question = kind == MessageBoxKind::Question || kind == MessageBoxKind::WarningQuestion;
  switch (kind) {
    case MessageBoxKind::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageBoxKind::WarningQuestion:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageBoxKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageBoxKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
  announceModal(&box);
  const int pressed = box.exec();
  if (!question) return MessageBoxAnswer::Ok;
  return pressed == QMessageBox::Yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
}

// --- Template dialogs ------------------------------------------------------------------------

void runQtDialog(WindowId dialog) {
  const WindowRecord* record = findWindowRecord(dialog);
  if (record == nullptr || !record->dialog) return;
  const DialogTemplate& dialogTemplate = record->dialog->dialogTemplate;
  QWidget* owner = ownerWidget(record->parent);
  TemplateDialog window(dialog, dialogTemplate.systemMenu, owner);
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialogTemplate.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  window.setWindowFlags(flags);
  window.setFont(dialogFont());
  for (const ControlRecord& control : record->dialog->controls)
    window.controls.push_back(createControl(dialog, control.control, &window));
  placeDialog(window, dialogTemplate, owner);
  RunningDialogs[dialog] = &window;
  syncQtDialog(dialog);
  record = findWindowRecord(dialog);
  if (record != nullptr && record->dialog && !record->dialog->ended) {
    announceModal(&window);
    window.exec();
  }
  RunningDialogs.erase(dialog);
}

// A one-line static sized for the narrower font of the templates would wrap its text into a
// second line that its height cuts off; it grows to the text's width instead, about its centre
// when centred, inside the dialog.
void fitOneLineLabel(QLabel& label) {
  const QFontMetrics metrics(label.font());
  const int needed = metrics.horizontalAdvance(label.text()) + 2;
  if (label.height() >= 2 * metrics.height() || needed <= label.width()) return;
  QRect geometry = label.geometry();
  const int parentWidth = label.parentWidget() != nullptr ? label.parentWidget()->width() : needed;
  const int width = std::min(needed, parentWidth);
  int left = (label.alignment() & Qt::AlignHCenter) ? geometry.center().x() - width / 2 : geometry.left();
  left = std::clamp(left, 0, std::max(0, parentWidth - width));
  label.setGeometry(left, geometry.top(), width, geometry.height());
}

void syncQtDialog(WindowId dialog) {
  const auto found = RunningDialogs.find(dialog);
  const WindowRecord* record = findWindowRecord(dialog);
  if (found == RunningDialogs.end() || record == nullptr || !record->dialog) return;
  TemplateDialog& window = *found->second;
  const DialogRecord& model = *record->dialog;
  window.setWindowTitle(qtText(model.dialogTemplate.caption));
  const std::size_t count = std::min(window.controls.size(), model.controls.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ControlRecord& control = model.controls[i];
    QWidget* widget = window.controls[i];
    const QString text = qtText(control.control.text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setMaxLength(control.limit == 0 ? UnlimitedEdit : static_cast<int>(std::min<std::size_t>(control.limit, UnlimitedEdit)));
      if (edit->text() != text) edit->setText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      group->setTitle(labelText(control.control.text));
    } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && control.control.kind == ControlKind::Static) {
      label->setText(labelText(control.control.text));
      fitOneLineLabel(*label);
    }
    widget->setVisible(control.visible);
  }
  if (model.ended) window.done(model.result);
}

// --- File dialogs ----------------------------------------------------------------------------

QStringList qtNameFilters(const std::vector<FileFilter>& filters) {
  QStringList names;
  for (const FileFilter& filter : filters) {
    // Qt reads the patterns from the last parentheses, separated by spaces.
    QString name = qtText(filter.name).trimmed();
    if (name.endsWith(')')) {
      const qsizetype open = name.lastIndexOf('(');
      if (open >= 0) name = name.left(open).trimmed();
    }
    QString patterns = qtText(filter.patterns);
    patterns.replace(';', ' ');
    names.append(QString("%1 (%2)").arg(name, patterns.simplified()));
  }
  return names;
}

// The desktop's own file dialog when the platform theme offers one (the portal, or the dialog
// of the desktop's toolkit), Qt's otherwise. The program asks its own question before it
// replaces a file, so the dialog asks none.
std::optional<std::string> runQtFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(ownerWidget(request.owner));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.title.empty()) dialog.setWindowTitle(qtText(request.title));
  const bool save = request.kind == FileDialogKind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = qtNameFilters(request.filters);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.initialFolder.empty()) dialog.setDirectory(qtText(request.initialFolder));
  const QString extension = qtText(request.defaultExtension).section(',', 0, 0).trimmed();
  if (!extension.isEmpty()) dialog.setDefaultSuffix(extension);
  if (!request.fileName.empty()) dialog.selectFile(qtText(request.fileName));
  announceModal(&dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return stdText(chosen.front());
}

}  // namespace tavrin
