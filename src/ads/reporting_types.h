#pragma once
// Scene-type registration of the analytics, push and reward/promotion panels: AnalyticsReporter,
// PushNotifications, RewardPanel, RateUs, Trov_CrossPromotion, Trov_OfferWall, the records
// Games, Urls, RateUsScriptable and the enumerations Developers, Promo, Platforms. Also registers
// (once) the reset of their class-wide state for each new run.
namespace sitecrew {

void registerReportingTypes();

}  // namespace sitecrew
