#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"

#include "Platform/Collation/ReadableOrder.h"
#include "Platform/ScreenFit/ScreenFit.h"
#include "Platform/Workspace/DesktopEntryReader.h"
#include "Platform/Workspace/DesktopIconFile.h"
#include "Platform/Workspace/ThemeIcon.h"

#include <QApplication>
#include <QCollator>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The desktop's generic application icon, else the style's.
QIcon genericApplicationIcon() {
    return ThemeIcon::fromTheme(QStringLiteral("application-x-executable"),
                                QApplication::style()->standardIcon(QStyle::SP_DesktopIcon));
}

// The entry's icon: a path is read as a regular file of a few MiB at most, a name comes from the icon
// theme's checked files (a FIFO there is never opened); the generic icon where neither gives one, so that
// every row has an icon and the names align.
QIcon iconOf(const DesktopEntry& entry, const QIcon& generic) {
    if (entry.icon.isEmpty()) {
        return generic;
    }
    if (QFileInfo(entry.icon).isAbsolute()) {
        const QImage image = DesktopIconFile::read(entry.icon);
        return image.isNull() ? generic : QIcon(QPixmap::fromImage(image));
    }
    if (entry.icon.contains(u'/')) {
        return generic; // a relative path names nothing in particular
    }
    return ThemeIcon::fromTheme(entry.icon, generic);
}

// The icon drawn whole into a square of the list's icon size, centred: an icon the theme has only in a
// smaller size would otherwise be drawn smaller, and its row's name would start further left.
QIcon squared(const QIcon& icon, int side, qreal ratio) {
    QPixmap square(QSize(side, side) * ratio);
    square.setDevicePixelRatio(ratio);
    square.fill(Qt::transparent);
    const QPixmap drawn = icon.pixmap(QSize(side, side), ratio);
    if (!drawn.isNull()) {
        const QSizeF size = drawn.deviceIndependentSize().scaled(QSizeF(side, side), Qt::KeepAspectRatio);
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(
            QRectF(QPointF((side - size.width()) / 2, (side - size.height()) / 2), size).toRect(), drawn);
    }
    return QIcon(square);
}

constexpr int watchedRole = Qt::UserRole + 1;
constexpr int nameRole = Qt::UserRole + 2;

} // namespace

PMKApplicationChooser::PMKApplicationChooser(QWidget* parent, FilePicker pickFile, QSet<QString> watchedIds)
    : QDialog(parent), pickFile_(std::move(pickFile)), watchedIds_(std::move(watchedIds)),
      search_(new QLineEdit(this)), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("applicationChooser"));
    setWindowTitle(tr("Select Applications to Watch - %1").arg(QCoreApplication::applicationName()));
    search_->setObjectName(QStringLiteral("applicationSearch"));
    search_->setPlaceholderText(tr("Search"));
    search_->setAccessibleName(tr("Search applications"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &PMKApplicationChooser::filter);
    search_->installEventFilter(this);
    if (!pickFile_) {
        pickFile_ = [](QWidget* owner) {
            return QFileDialog::getOpenFileName(
                owner,
                tr("Select an Application's Desktop File - %1").arg(QCoreApplication::applicationName()),
                QStringLiteral("/usr/share/applications"), tr("Applications (*.desktop)"));
        };
    }
    list_->setObjectName(QStringLiteral("applicationList"));
    list_->setAccessibleName(tr("Applications"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setIconSize(QSize(24, 24));
    list_->setSpacing(2);
    list_->installEventFilter(this);
    auto* prompt = new QLabel(tr("Applications to watch:"), this);
    prompt->setBuddy(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* other = buttons->addButton(tr("Other File…"), QDialogButtonBox::ActionRole);
    other->setObjectName(QStringLiteral("otherFileButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PMKApplicationChooser::chooseSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(other, &QPushButton::clicked, this, [this] {
        const QString path = pickFile_(this);
        if (!path.isEmpty()) {
            chooseFile(path);
        }
    });
    connect(list_, &QListWidget::itemActivated, this, &PMKApplicationChooser::chooseSelected);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(prompt);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    // Of fixed size, fitted into the screen: a small window that tiling compositors float instead of
    // making it a tile (its parent, the digest, is hidden while it runs, so it floats by no other sign).
    resize(360, 420);
    ScreenFit::fitIntoAvailableArea(*this);
    setFixedSize(size());
    fill();
}

void PMKApplicationChooser::fill() {
    struct Found {
        DesktopEntry entry;
        QString path;
    };
    std::vector<Found> found;
    QSet<QString> seen;
    // Earlier folders win: the user's own entries first, then the XDG data folders in their order.
    const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("applications"), QStandardPaths::LocateDirectory);
    for (const QString& folder : folders) {
        QDir directory(folder);
        const auto files = directory.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QFileInfo& file : files) {
            const auto entry = DesktopEntryReader::read(file.filePath());
            if (!entry || seen.contains(entry->id)) {
                continue;
            }
            seen.insert(entry->id);
            if (!entry->noDisplay && !entry->hidden && !entry->localizedName.isEmpty()) {
                found.push_back({*entry, file.filePath()});
            }
        }
    }
    const QCollator order = ReadableOrder::collator();
    std::sort(found.begin(), found.end(), [&order](const Found& a, const Found& b) {
        return order.compare(a.entry.localizedName, b.entry.localizedName) < 0;
    });
    const QIcon generic = genericApplicationIcon();
    const int side = list_->iconSize().width();
    const qreal ratio = devicePixelRatioF();
    for (const Found& application : found) {
        const bool watched = watchedIds_.contains(application.entry.id);
        const QString name = application.entry.localizedName;
        auto* item = new QListWidgetItem(
            squared(iconOf(application.entry, generic), side, ratio),
            watched ? tr("%1 (watched)", "an application already watched").arg(name) : name, list_);
        item->setData(Qt::UserRole, application.path);
        item->setData(watchedRole, watched);
        // Searched by the name alone, not by the words added to it.
        item->setData(nameRole, name);
        item->setToolTip(watched ? tr("Already watched") : application.path);
        if (watched) {
            // Shown, so that it is found, but not chosen a second time.
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
}

QListWidgetItem* PMKApplicationChooser::firstChoosableRow() const {
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (!item->isHidden() && !item->data(watchedRole).toBool()) {
            return item;
        }
    }
    return nullptr;
}

bool PMKApplicationChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) {
        return QDialog::eventFilter(watched, event);
    }
    if (watched == search_) {
        if (key->key() == Qt::Key_Down) {
            // Into the list, where the user was in it, else at its first row that can be chosen.
            const QListWidgetItem* current = list_->currentItem();
            if (current == nullptr || current->isHidden() || current->data(watchedRole).toBool()) {
                if (QListWidgetItem* first = firstChoosableRow()) {
                    list_->setCurrentItem(first);
                }
            }
            list_->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            bool anySelected = false;
            for (const QListWidgetItem* item : list_->selectedItems()) {
                anySelected = anySelected || !item->isHidden();
            }
            if (!anySelected) {
                if (QListWidgetItem* first = firstChoosableRow()) {
                    list_->setCurrentItem(first);
                }
            }
            chooseSelected();
            return true;
        }
    } else if (watched == list_ && key->key() == Qt::Key_Up) {
        // From the first row that can be chosen, Up goes back to the search.
        const QListWidgetItem* current = list_->currentItem();
        if (current == nullptr || current == firstChoosableRow()) {
            // The query stays as typed, the cursor at its end: the next letter adds to it.
            search_->setFocus(Qt::OtherFocusReason);
            search_->deselect();
            search_->end(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PMKApplicationChooser::filter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const bool shown =
            wanted.isEmpty() || item->data(nameRole).toString().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (!shown) {
            item->setSelected(false);
        }
    }
}

void PMKApplicationChooser::chooseSelected() {
    chosen_.clear();
    for (const QListWidgetItem* item : list_->selectedItems()) {
        if (!item->data(watchedRole).toBool() && !item->isHidden()) {
            chosen_.append(item->data(Qt::UserRole).toString());
        }
    }
    if (!chosen_.isEmpty()) {
        accept();
    }
}

bool PMKApplicationChooser::chooseFile(const QString& path) {
    if (!DesktopEntryReader::read(path)) {
        // Owned by the chooser: it goes with it.
        auto* refusal = new QMessageBox(
            QMessageBox::Warning, tr("Not an Application"),
            tr("“%1” is not an application, so it cannot be watched.").arg(QFileInfo(path).fileName()),
            QMessageBox::Ok, this);
        refusal->setObjectName(QStringLiteral("notAnApplicationAlert"));
        refusal->setTextFormat(Qt::PlainText);
        refusal->setInformativeText(tr("Choose the desktop file of an application (of type Application)."));
        refusal->open();
        return false;
    }
    chosen_ = {path};
    accept();
    return true;
}

QStringList PMKApplicationChooser::choose(QWidget* parent, QSet<QString> watchedIds) {
    PMKApplicationChooser chooser(parent, {}, std::move(watchedIds));
    if (chooser.exec() != QDialog::Accepted) {
        return {};
    }
    return chooser.chosenFiles();
}
