/*
 * Chooses keyboard mnemonics for menu captions and writes them into menus. WithMnemonics works in
 * two passes over a caption list: first it reserves the letters of captions that already carry an
 * "&" mnemonic, compared case-insensitively, then it gives each other caption its first free
 * letter or digit, or else its first one. Assign feeds it the text of a bar's or menu's
 * non-separator, non-empty actions and recurses into submenus, so letters are unique only among
 * the items of one level.
 */
#include "viewer/main_window/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// The position of the caption's mnemonic letter, -1 when it has none.
qsizetype MnemonicPos(const QString& aCaption)
{
    // The loop stops one short of the end, so a trailing "&" with nothing behind it is never a
    // mnemonic.
    for (qsizetype i = 0; i + 1 < aCaption.size(); ++i) {
        if (aCaption[i] != u'&')
            continue;
        // "&&" is an escaped literal ampersand. Both characters are skipped, so in "Save && &Quit"
        // the first pair is passed over and the "Q" at position 9 is returned.
        if (aCaption[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Only a letter or digit behind "&" makes a mnemonic.
        if (aCaption[i + 1].isLetterOrNumber())
            return i + 1;
    }
    return -1;
}

// Writes the chosen captions back to the actions and descends into each submenu, whose own title
// was already handled here as one of this level's items.
void Assign(const QList<QAction*>& aActions)
{
    // Two parallel lists keep index i of the WithMnemonics result matched to the action it came
    // from.
    QList<QAction*> lItems;
    QStringList lCaptions;
    for (QAction* a : aActions)
        if (!a->isSeparator() && !a->text().isEmpty()) {
            lItems << a;
            lCaptions << a->text();
        }
    const QStringList lMarked = WithMnemonics(lCaptions);
    for (qsizetype i = 0; i < lItems.size(); ++i) {
        // Only captions that really changed are set again.
        if (lItems[i]->text() != lMarked[i])
            lItems[i]->setText(lMarked[i]);
        if (QMenu* m = lItems[i]->menu())
            AssignMenuMnemonics(*m);
    }
}

} // namespace

// Example: "File", "Format", "Edit" gives "&File", then "F&ormat" (f is taken, o is free), then
// "&Edit". A caption that is already marked is returned unchanged.
QStringList WithMnemonics(const QStringList& aCaptions)
{
    // Lower-casing makes "F" and "f" count as one letter.
    QSet<QChar> lUsed;
    for (const QString& c : aCaptions)
        if (const qsizetype p = MnemonicPos(c); p >= 0)
            lUsed.insert(c[p].toLower());
    QStringList lResult;
    for (const QString& c : aCaptions) {
        if (MnemonicPos(c) >= 0) {
            lResult << c;
            continue;
        }
        QString lText = c;
        // After this every literal "&" is a pair, so the single "&" inserted below is the only
        // mnemonic mark.
        lText.replace(QStringLiteral("&"), QStringLiteral("&&"));
        qsizetype lPick = -1;
        qsizetype lFirst = -1;
        for (qsizetype i = 0; i < lText.size(); ++i) {
            const QChar ch = lText[i];
            // Every "&" here starts a doubled pair, so ++i skips its partner and neither is taken
            // as a letter.
            if (ch == u'&') {
                ++i;
                continue;
            }
            if (!ch.isLetterOrNumber())
                continue;
            if (lFirst < 0)
                lFirst = i;
            if (!lUsed.contains(ch.toLower())) {
                lPick = i;
                break;
            }
        }
        // No free letter: the first letter or digit is used even though a neighbour already has
        // it.
        if (lPick < 0)
            lPick = lFirst;
        // A caption without any letter or digit, such as "...", gets no mark at all.
        if (lPick >= 0) {
            lUsed.insert(lText[lPick].toLower());
            lText.insert(lPick, QLatin1Char('&'));
        }
        lResult << lText;
    }
    return lResult;
}

void AssignMenuMnemonics(QMenuBar& aBar)
{
    Assign(aBar.actions());
}

void AssignMenuMnemonics(QMenu& aMenu)
{
    Assign(aMenu.actions());
}

// Each "&" is dropped and the character behind it kept, so "F&ormat" gives "Format" and "A && B"
// gives "A & B". A trailing "&" stays.
QString WithoutMnemonic(const QString& aCaption)
{
    QString lResult;
    for (qsizetype i = 0; i < aCaption.size(); ++i) {
        if (aCaption[i] == u'&' && i + 1 < aCaption.size())
            ++i;
        lResult += aCaption[i];
    }
    return lResult;
}
