{
  "canShow": "true",
  "numOfAdsToShow": "3",
  "Apps": [
    {
      "m_Name": "SkyHopper",
      "m_Color": "#2a6fdb",
      "m_Description": "Hop from cloud to cloud and never look down.",
      "m_AndroidUrl": "market://details?id=com.wrapline.skyhopper",
      "m_PackageID": "com.wrapline.skyhopper",
      "m_ImageUrls": "content://promo/videos/sky_hopper.mp4",
      "m_ChanceWeight": 1
    },
    {
      "m_Name": "TileTumble",
      "m_Color": "#1f9e89",
      "m_Description": "Tip the tiles over before the board fills up.",
      "m_AndroidUrl": "market://details?id=com.wrapline.tiletumble",
      "m_PackageID": "com.wrapline.tiletumble",
      "m_ImageUrls": "content://promo/videos/tile_tumble.mp4",
      "m_ChanceWeight": 1
    },
    {
      "m_Name": "OrbitRun",
      "m_Color": "#e0a21b",
      "m_Description": "Slingshot round the planets on one tank of fuel.",
      "m_AndroidUrl": "market://details?id=com.wrapline.orbitrun",
      "m_PackageID": "com.wrapline.orbitrun",
      "m_ImageUrls": "content://promo/videos/orbit_run.mp4",
      "m_ChanceWeight": 1
    }
  ]
}
