import type { Preferences } from '@/api/account';
import type { SpotlightRect } from '@/design';

export interface TourVisibilityInput {
  code: string;
  dismissed: boolean;
  skipped: readonly string[];
  preferences: Pick<Preferences, 'onboardingCompletedAt' | 'helpGuideEnabled' | 'completedTours'> | undefined;
}

/** A tour shows once per learner, only after the onboarding and while the guide is on. */
export function isTourVisible({ code, dismissed, skipped, preferences }: TourVisibilityInput): boolean {
  if (dismissed || skipped.includes(code) || !preferences) return false;
  if (!preferences.onboardingCompletedAt) return false;
  if (preferences.helpGuideEnabled === false) return false;
  return !(preferences.completedTours ?? []).includes(code);
}

/** Targets not laid out yet measure tiny; they are never spotlighted. */
export const MIN_TARGET_SIZE = 8;

export function isUsableRect(rect: SpotlightRect): boolean {
  return rect.width >= MIN_TARGET_SIZE && rect.height >= MIN_TARGET_SIZE;
}

export function sameRect(a: SpotlightRect | undefined, b: SpotlightRect): boolean {
  return a !== undefined && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
}

/** The lowest part of the window stays free for the step card. */
export const CARD_ROOM = 420;
const BAND_TOP_SHARE = 0.22;

/** How far to scroll so the target sits in the comfortable band of the window (0 when it does). */
export function revealShift(target: SpotlightRect, windowHeight: number): number {
  const bandTop = BAND_TOP_SHARE * windowHeight;
  const bandBottom = windowHeight - CARD_ROOM;
  if (target.y < bandTop) return target.y - bandTop;
  const bottom = target.y + target.height;
  if (bottom > bandBottom) return bottom - bandBottom;
  return 0;
}
