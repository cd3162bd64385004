#pragma once

#include <QIcon>

// The program's own menu icons, by resource id: 194 English, 195 Chinese,
// 280 German and 281 Japanese (the Language menu); 225 FAQ, 226 Handbook,
// 227 Homepage, 228 Technical Support, 229 Update (Help); 230 Open, 231 New,
// 232 Save all, 233 Save (File); 234 Find & Replace, 235 Copy, 236 Cut,
// 237 Paste (Edit). Drawn at 16 x 16 pixels; an unknown id gives a null
// icon.
QIcon LoadIconResource(int id);
