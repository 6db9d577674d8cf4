// How an in-app notification reads and where it leads.
import type { AppNotification } from '@/api/account';
import { buildWordRoute, ownEntry, PLATFORM_LABELS, type Translate } from '@/services';

export type NotificationCategory = 'practice' | 'word' | 'milestone' | 'system';

export const CATEGORY_LOOK: Record<NotificationCategory, { icon: string; accent: number }> = {
  practice: { icon: 'dumbbell', accent: 0 },
  word: { icon: 'book-open', accent: 1 },
  milestone: { icon: 'trophy', accent: 2 },
  system: { icon: 'circle-info', accent: 11 },
};

const CATEGORY_BY_TYPE: Record<string, NotificationCategory> = {
  practiceTime: 'practice',
  newWords: 'word',
  levelUp: 'milestone',
  weeklyReport: 'practice',
  leaderboardClosing: 'milestone',
  wordAnalyzed: 'word',
  wordsCaptured: 'word',
  wordUnstudied: 'word',
  appUpdate: 'system',
};

const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;

export function notificationCategory(type: string): NotificationCategory {
  return ownEntry(CATEGORY_BY_TYPE, type) ?? 'system';
}

/** "Just now" below an hour (and for a time in the future), hours below a day, then "Yesterday", then days. */
export function inboxRelativeTime(createdAt: string, translate: Translate, now: number = Date.now()): string {
  const elapsed = now - new Date(createdAt).getTime();
  if (!Number.isFinite(elapsed) || elapsed < HOUR_MS) return translate('relativeTime.justNow');
  if (elapsed < DAY_MS) return translate('relativeTime.hoursAgo', { count: Math.floor(elapsed / HOUR_MS) });
  if (elapsed < 2 * DAY_MS) return translate('relativeTime.yesterday');
  return translate('relativeTime.daysAgo', { count: Math.floor(elapsed / DAY_MS) });
}

function nonEmpty(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/** The placeholder values of a row: `count` 0, every payload field, and the captured words' source. */
export function notificationValues(note: AppNotification, translate: Translate): Record<string, unknown> {
  const payload = note.payload ?? {};
  const values: Record<string, unknown> = { count: 0, ...payload };
  if (note.type === 'wordsCaptured') {
    const platform = payload.sourcePlatform;
    const platformLabel = nonEmpty(platform) && Object.hasOwn(PLATFORM_LABELS, platform) ? PLATFORM_LABELS[platform as keyof typeof PLATFORM_LABELS] : '';
    values.source = nonEmpty(payload.sourceTitle)
      ? payload.sourceTitle
      : platformLabel || (nonEmpty(payload.sourceHost) ? payload.sourceHost : translate('notificationCard.items.wordsCaptured.anywhere'));
    values.words = Array.isArray(payload.lemmas) ? payload.lemmas.join(', ') : '';
  }
  return values;
}

export interface NotificationText {
  title: string;
  body: string;
  footer: string | null;
}

export function notificationText(note: AppNotification, translate: Translate): NotificationText {
  const values = notificationValues(note, translate);
  const payload = note.payload ?? {};
  if (note.type === 'wordAnalyzed' && nonEmpty(payload.title)) {
    return { title: payload.title, body: payload.body ?? '', footer: nonEmpty(payload.footer) ? payload.footer : null };
  }
  const base = `notificationCard.items.${note.type}`;
  return { title: translate(`${base}.title`, values), body: translate(`${base}.body`, values), footer: null };
}

export type NotificationDestination = { kind: 'practice' } | { kind: 'route'; route: string } | null;

export function notificationDestination(note: AppNotification, isTablet: boolean): NotificationDestination {
  const payload = note.payload ?? {};
  switch (note.type) {
    case 'practiceTime':
      return { kind: 'practice' };
    case 'newWords':
      return { kind: 'route', route: '/(protected)/vocabularys' };
    case 'levelUp':
    case 'weeklyReport':
    case 'leaderboardClosing':
      return { kind: 'route', route: '/(protected)/statistics' };
    case 'wordAnalyzed':
      return nonEmpty(payload.vocabularyId)
        ? { kind: 'route', route: buildWordRoute(isTablet, { vocabularyId: payload.vocabularyId }) }
        : null;
    case 'wordsCaptured': {
      const query = new URLSearchParams();
      if (nonEmpty(payload.sourcePlatform)) query.set('sourcePlatform', payload.sourcePlatform);
      if (nonEmpty(payload.sourceTitle)) query.set('sourceTitle', payload.sourceTitle);
      const search = query.toString();
      return { kind: 'route', route: `/(protected)/vocabularys${search ? `?${search}` : ''}` };
    }
    default:
      return null;
  }
}
