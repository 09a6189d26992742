// Planet tags: what the planet's structures, pollution and species make of it, and the score each tag brings.
#include "foundation/content/TagsSO.h"
#include "world/FlowServices.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/life/LifeContent.h"

namespace {

using Tag = Constants::PLANET_TAGS;

// The score of a tag's row; the lookup fails for a tag without a row. Without a tag table there is no score.
int32_t tagScore(Tag tag) {
    const TagsSO* tags = life_content::table(&ContentTableManager::tagsSo);
    return tags ? tags->getTag(tag).score : 0;
}

void redrawTags() {
    if (UIManagerService::Instance) UIManagerService::Instance->UpdateTags();
}

} // namespace

bool Planet::AddTag(Tag pTag) {
    // Leaving early when the tag is present makes its score count once, however often the checks
    // below ask for it.
    if (hasTag(pTag)) return false;
    planetTag |= pTag;
    FlowServices& flow = FlowServices::Get();
    if (flow.hasScoreManager()) flow.UpdateScore(tagScore(pTag), this);
    redrawTags();
    if (flow.hasScenarioManager()) flow.CheckTags();
    return true;
}

bool Planet::RemoveTag(Tag pTag) {
    if (!hasTag(pTag)) return false;
    planetTag &= ~pTag;
    FlowServices& flow = FlowServices::Get();
    // Takes back what AddTag gave, so adding and then removing a tag leaves the score unchanged
    // while the tag table stays the same.
    if (flow.hasScoreManager()) flow.UpdateScore(-tagScore(pTag), this);
    redrawTags();
    return true;
}

// Compares with the whole mask, so a value made of several bits counts as present only when all of
// them are set.
bool Planet::hasTag(Tag pTag) const { return (planetTag & pTag) == pTag; }

void Planet::checkTag(Tag pTag) {
    // Asking for either pollution tag settles both, since they are two steps of one scale: net 0
    // clears both, 5 gives POLLUTED alone, 6 gives both.
    if (pTag == Tag::POLLUTED || pTag == Tag::TOXIC) {
        const int32_t net = hasAthmosphere() ? nbPollution - nbPollutionReduce : 0;
        if (!hasAthmosphere() || net <= 0) {
            RemoveTag(Tag::POLLUTED);
            RemoveTag(Tag::TOXIC);
        } else if (net <= 5) {
            AddTag(Tag::POLLUTED);
            RemoveTag(Tag::TOXIC);
        } else {
            AddTag(Tag::POLLUTED);
            AddTag(Tag::TOXIC);
        }
    } else if (pTag == Tag::MULTICULTURAL) {
        if (listOfCivTypesAvailables.size() >= 4)
            AddTag(Tag::MULTICULTURAL);
        else
            RemoveTag(Tag::MULTICULTURAL);
    }
}

void Planet::UpdateStructureTag() {
    const TagsSO* tags = life_content::table(&ContentTableManager::tagsSo);
    if (tags) {
        for (const TagsSO::TagStruct& row : tags->listOfTags) {
            // Rows without thresholds must be skipped: allMet starts true, so they would be
            // granted at once, overriding tags decided elsewhere, as in checkTag.
            if (row.thresholdStructureValue.empty()) continue;
            bool allMet = true;
            for (const auto& threshold : row.thresholdStructureValue)
                if (getNumberOfStructure(threshold.name, threshold.level) < threshold.number) {
                    // One unmet threshold is enough to lose the tag; the rest need no counting.
                    allMet = false;
                    break;
                }
            if (allMet)
                AddTag(row.tagName);
            else
                RemoveTag(row.tagName);
        }
    }
    if (isDisplayedOnScreen()) redrawTags();
}
