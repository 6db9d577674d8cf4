// When each saved word comes back: five boxes, a right answer moves a word one box up and
// further out, a miss sends it back to the first box for tomorrow. A word the learner saves
// is due at once; the fixture words, which nobody saved through the service, start spread
// over the boxes so that every band of the board has something in it.

export const DAY_MS = 24 * 60 * 60 * 1000;
/** Days until a word in a box is due again after a right answer. */
const INTERVAL_DAYS: Readonly<Record<number, number>> = { 1: 1, 2: 2, 3: 6, 4: 13, 5: 25 };
/** How long past due a word must be for a right answer to count as rescuing it. */
const RESCUE_AFTER_MS = DAY_MS;

export interface WordReview {
  reviewedAt: number;
  /** The box after this review. */
  leitnerBox: number;
  isCorrect: boolean;
}

export interface WordSchedule {
  leitnerBox: number;
  dueAt: number;
  rescued: boolean;
  reviews: WordReview[];
}

export const WORD_GROUPS = ['learning', 'settling', 'settled', 'now', 'thisWeek', 'later', 'rescued'] as const;

/** A word just saved: first box, due now. */
export function newWordSchedule(savedAt: number): WordSchedule {
  return { leitnerBox: 1, dueAt: savedAt, rescued: false, reviews: [] };
}

/**
 * The schedule of a word nobody has practised or saved through the service, fixed by its place
 * counted from the oldest word, so that saving a new word moves none of the others.
 */
export function spreadSchedule(placeFromOldest: number, now: number): WordSchedule {
  const dueInDays = placeFromOldest % 4 === 0 ? -1 : placeFromOldest % 4;
  return {
    leitnerBox: (placeFromOldest % 5) + 1,
    dueAt: now + dueInDays * DAY_MS,
    rescued: placeFromOldest % 7 === 3,
    reviews: [],
  };
}

/** The schedule after one answer about the word. */
export function afterReview(schedule: WordSchedule, isCorrect: boolean, now: number): WordSchedule {
  const leitnerBox = isCorrect ? Math.min(5, schedule.leitnerBox + 1) : 1;
  return {
    leitnerBox,
    dueAt: now + (isCorrect ? INTERVAL_DAYS[leitnerBox]! : 1) * DAY_MS,
    rescued: schedule.rescued || (isCorrect && now - schedule.dueAt >= RESCUE_AFTER_MS),
    reviews: [...schedule.reviews, { reviewedAt: now, leitnerBox, isCorrect }],
  };
}

export function isDue(schedule: WordSchedule, now: number): boolean {
  return schedule.dueAt <= now;
}

export function inGroup(group: string, schedule: WordSchedule, now: number): boolean {
  switch (group) {
    case 'learning':
      return schedule.leitnerBox <= 2;
    case 'settling':
      return schedule.leitnerBox === 3 || schedule.leitnerBox === 4;
    case 'settled':
      return schedule.leitnerBox >= 5;
    case 'now':
      return isDue(schedule, now);
    case 'thisWeek':
      return schedule.dueAt > now && schedule.dueAt <= now + 7 * DAY_MS;
    case 'later':
      return schedule.dueAt > now + 7 * DAY_MS;
    default:
      return schedule.rescued;
  }
}

/** The review log of a practised word, as the service answers it. */
export function logOfSchedule(schedule: WordSchedule) {
  return {
    currentBox: schedule.leitnerBox,
    missCount: schedule.reviews.filter((review) => !review.isCorrect).length,
    nextDueAt: new Date(schedule.dueAt).toISOString(),
    reviews: schedule.reviews.map((review) => ({ ...review, reviewedAt: new Date(review.reviewedAt).toISOString() })),
  };
}
