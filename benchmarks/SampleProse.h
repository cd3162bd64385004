#pragma once

// Everyday prose that the benchmarks build their articles from, so that a run
// meets phrases, repeats and words the library does not know.
inline const char* const kSampleProse =
    "The small town near the river was quiet in the early morning, and the people who lived there "
    "walked slowly to their work while the sun rose over the hills. A young teacher opened the old "
    "school and prepared her lessons for the children, who would soon arrive with their books and "
    "their questions. In the market the farmers set out fresh fruit and vegetables, and the baker "
    "sold warm bread to anyone who came early enough to find it. Later in the day the streets grew "
    "busy, cars moved along the main road, and visitors looked for a good place to eat lunch. Many "
    "of them stayed to watch the boats on the water and to take pictures of the beautiful bridge.";
