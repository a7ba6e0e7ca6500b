// The RM2 combination rules of a lens, made from the TJ9 combination trees
// that its default references name: address by address, every coating the
// trees allow alone gets a rule, with the partners it may not be combined
// with forbidden one by one. Colours are not derived.

#include "base/exceptions.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAllCodes = u"******"_s;
const QString kAllColours = u"***"_s;

} // namespace

void Tvyn6DataGlas::CreateRm2KombiFromTj9CombinationTree()
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    CheckArgumentNotNil(root, u"Tvyn6DataGlas.CreateRm2KombiFromTj9CombinationTree"_s, u"Rootvyn6Dataobject"_s);
    Tvyn6DataKombinationsListe& rules = *root->KombinationsListe();
    const QString lensCode = GetEDVCode(1);
    rules.DelKombiGlas(lensCode);
    // Everything not stated otherwise is not deliverable.
    rules.SetKombi(lensCode, kAllCodes, kAllCodes, kAllCodes, kAllColours, koNichtLieferbar);
    KombiResortScope scope(rules, false);
    const Tvyn6DataAdressliste* addresses = root->Adressliste();
    for (int i = 0; i < addresses->Count(); ++i)
        CreateRm2KombiFromTj9CombinationTreeFromAdresse(addresses->AdresseObjectByIndex(i));
}

void Tvyn6DataGlas::CreateRm2KombiFromTj9CombinationTreeFromAdresse(const Tvyn6DataAdresse* aAdresse)
{
    CheckArgumentNotNil(aAdresse, u"Tvyn6DataGlas.CreateRm2KombiFromTj9CombinationTreeFromAdresse"_s,
                        u"aAdresse"_s);
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    CheckArgumentNotNil(root, u"Tvyn6DataGlas.CreateRm2KombiFromTj9CombinationTreeFromAdresse"_s,
                        u"Rootvyn6Dataobject"_s);
    Tvyn6DataKombinationsListe& rules = *root->KombinationsListe();
    const CoatingListServices& coatings = *root->Services().Coatings;
    const Tvyn7CombinationTreeExtListe& trees = *CombinationTreeVorgabe();
    const QString lensCode = GetEDVCode(1);
    const QString key = aAdresse->AdressCodeRec().AsFixedString();

    // The coatings the trees name at the address (by code 1, each once).
    QStringList used;
    trees.CombinationTreeUsedOptionCodesToOptionList(used, key);
    // Whether the lens can be ordered with no option chosen.
    const bool lensAlone = trees.TestKombi(QStringList{QString()}, key);
    const Tvyn6Lieferbarkeit allowed = lensAlone ? koNurLieferbar : koLieferbar;

    // The coatings the trees allow on their own.
    QList<int> single;
    for (int i = 0; i < used.size(); ++i)
        if (trees.TestKombi(QStringList{used[i]}, key))
            single.append(i);

    for (int b : single) {
        const QString& coating = used[b];
        // Partners: the other coatings that may go together with it, last to first.
        QStringList partners;
        for (int x = used.size() - 1; x >= 0; --x)
            if (x != b && coatings.ZusammenLieferbar(coating, used[x]))
                partners.append(used[x]);
        QStringList notDeliverable;
        QStringList deliverable;
        trees.TestKombiDevideBeschichtungsList(coating, partners, key, notDeliverable, deliverable);
        if (!deliverable.isEmpty()) {
            rules.SetKombiAndAdresse(lensCode, coating, kAllCodes, kAllCodes, kAllColours, allowed, key);
            for (const QString& partner : notDeliverable)
                rules.SetKombiAndAdresse(lensCode, coating, partner, kAllCodes, kAllColours, koNichtLieferbar, key);
        } else {
            rules.SetKombiAndAdresse(lensCode, coating, QString(), QString(), QString(), allowed, key);
        }
    }
}
