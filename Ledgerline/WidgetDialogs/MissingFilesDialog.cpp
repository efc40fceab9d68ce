#include "Ledgerline/WidgetDialogs/MissingFilesDialog.h"

#include "Platform/QuietWindow/QuietWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Ledgerline {

MissingFilesDialog::MissingFilesDialog(QWidget* parent)
    : QDialog(parent, Qt::Window), headline_(new QLabel(this)), list_(new QListWidget(this)),
      keepButton_(new QPushButton(tr("Keep as Archive"), this)),
      deleteButton_(new QPushButton(tr("Delete Data"), this)),
      laterButton_(new QPushButton(tr("Ask Me Later"), this)) {
    setObjectName(QStringLiteral("missingFilesQuestion"));
    setWindowTitle(tr("Missing Documents - %1").arg(QApplication::applicationDisplayName()));
    setWindowModality(Qt::NonModal);
    setSizeGripEnabled(true);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    headline_->setObjectName(QStringLiteral("missingFilesHeadline"));
    headline_->setTextFormat(Qt::PlainText);
    headline_->setWordWrap(true);
    auto* explanation = new QLabel(
        tr("Tick the documents the answer is for. \"Keep as Archive\" pauses them and keeps their "
           "counts; \"Delete Data\" removes them and their counts from the list. Nothing changes until you "
           "answer; documents you don't answer for are asked about again later."),
        this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    list_->setObjectName(QStringLiteral("missingFilesList"));
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setAccessibleName(tr("Missing documents"));

    keepButton_->setObjectName(QStringLiteral("missingFilesKeep"));
    deleteButton_->setObjectName(QStringLiteral("missingFilesDelete"));
    laterButton_->setObjectName(QStringLiteral("missingFilesLater"));
    // A plain row, not a button box: a box makes its first accepting button the default when shown.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(laterButton_);
    buttons->addStretch(1);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(keepButton_);
    // No button is pressed by Return or Space unless the user put the keyboard on it.
    for (auto* button : {keepButton_, deleteButton_, laterButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(keepButton_, &QPushButton::clicked, this,
            [this] { finish(MissingFilesQuestion::Answer::keepAsArchive); });
    connect(deleteButton_, &QPushButton::clicked, this,
            [this] { finish(MissingFilesQuestion::Answer::deleteData); });
    connect(laterButton_, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(list_, &QListWidget::itemChanged, this, [this] { updateTexts(); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(headline_);
    texts->addWidget(explanation);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(620, 420);
}

MissingFilesDialog::~MissingFilesDialog() = default;

void MissingFilesDialog::present(const std::vector<MissingFilesQuestion::Document>& documents,
                                 MissingFilesQuestion::Completion completion) {
    list_->clear();
    fileIDs_.clear();
    completion_ = std::move(completion);
    append(documents);
    list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // It comes by itself: it takes neither the keyboard nor a typed space (which would tick a row).
    QuietWindow::show(this);
}

void MissingFilesDialog::append(const std::vector<MissingFilesQuestion::Document>& documents) {
    const QSignalBlocker blocker(list_);
    for (const auto& document : documents) {
        // A list item shows its text as it is: markup in a title or path stays text.
        auto* item = new QListWidgetItem(document.title + QStringLiteral("\n") + document.path, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
        item->setToolTip(document.path);
        fileIDs_.push_back(document.fileID);
    }
    updateTexts();
}

void MissingFilesDialog::reject() {
    finish(std::nullopt);
}

void MissingFilesDialog::finish(std::optional<MissingFilesQuestion::Answer> answer) {
    MissingFilesQuestion::Reply reply;
    reply.answer = answer;
    if (answer) {
        reply.chosen = tickedFiles();
    }
    hide();
    list_->clear();
    fileIDs_.clear();
    if (auto completion = std::exchange(completion_, nullptr)) {
        completion(reply);
    }
}

void MissingFilesDialog::updateTexts() {
    const int listed = list_->count();
    headline_->setText(
        tr("%n monitored document(s) can no longer be found, most likely moved to the trash or deleted.",
           nullptr, listed));
    const bool anyTicked = !tickedFiles().empty();
    keepButton_->setEnabled(anyTicked);
    deleteButton_->setEnabled(anyTicked);
}

std::vector<Monitoring::FileID> MissingFilesDialog::tickedFiles() const {
    std::vector<Monitoring::FileID> ticked;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) {
            ticked.push_back(fileIDs_[std::size_t(row)]);
        }
    }
    return ticked;
}

} // namespace Ledgerline
