{
  "canShow": "true",
  "numOfAdsToShow": "3",
  "Apps": [
    {
      "m_Name": "MarbleCascade",
      "m_Color": "#2a6fdb",
      "m_Description": "Tilt the board and guide every marble down the falls.",
      "m_AndroidUrl": "market://details?id=com.wrapline.marblecascade",
      "m_PackageID": "com.wrapline.marblecascade",
      "m_ImageUrls": "content://promo/videos/MarbleCascade.mp4",
      "m_ChanceWeight": 1
    },
    {
      "m_Name": "TidalKnots",
      "m_Color": "#1f9e89",
      "m_Description": "Untie the harbour's ropes before the tide comes in.",
      "m_AndroidUrl": "market://details?id=com.wrapline.tidalknots",
      "m_PackageID": "com.wrapline.tidalknots",
      "m_ImageUrls": "content://promo/videos/TidalKnots.mp4",
      "m_ChanceWeight": 1
    },
    {
      "m_Name": "LanternHop",
      "m_Color": "#e0a21b",
      "m_Description": "Light every lantern on the hill in one hop each.",
      "m_AndroidUrl": "market://details?id=com.wrapline.lanternhop",
      "m_PackageID": "com.wrapline.lanternhop",
      "m_ImageUrls": "content://promo/videos/LanternHop.mp4",
      "m_ChanceWeight": 1
    }
  ]
}
