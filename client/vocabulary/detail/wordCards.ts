// What the word detail shows, worked out from the saved entry: the plural, the metadata
// line, the five cards of the stack, the logbook's source line and the stack's stepping.
import type { UserVocabulary, Vocabulary } from '@/api/vocabulary';
import type { ReportIssue } from '@/components';
import { shortenPartOfSpeech } from '@/design';
import { dateFormatIn, lowerCaseIn } from '@/services/localeTag';
import { ownEntry } from '@/services/ownEntry';
import { isKnownPlatform, PLATFORM_LABELS } from '@/services/sources';
import { isInformal } from '../rows';

export type CardKey = 'sourceText' | 'synonyms' | 'examples' | 'logbook' | 'definition';
export const CARD_ORDER: readonly CardKey[] = ['sourceText', 'synonyms', 'examples', 'logbook', 'definition'];
export const FRONT_AT_START = CARD_ORDER.length - 1;

export function composePlural(pluralArticleForm: string | undefined, pluralForm: string | undefined): string | null {
  if (!pluralForm) return null;
  return [pluralArticleForm, pluralForm].filter((part) => part).join(' ');
}


/** "#context · pos · level · formality", each part only when present. */
export function metadataLine(vocabulary: Vocabulary, contextLabel: (tag: string, language?: string) => string): string {
  const language = vocabulary.language;
  const parts = [
    vocabulary.context ? `#${lowerCaseIn(contextLabel(vocabulary.context, language), language)}` : '',
    lowerCaseIn(shortenPartOfSpeech(language, vocabulary.partOfSpeech) ?? '', language),
    (vocabulary.cefrLevel ?? '').toLowerCase(),
    vocabulary.formal ? 'formal' : isInformal(vocabulary.informal) ? 'informal' : '',
  ];
  return parts.filter((part) => part !== '').join(' \u00b7 ');
}

export interface WordCard {
  key: CardKey;
  titleKey: string;
  /** Plain body text; the synonyms card uses `marked` when it has lines. */
  body: string;
  marked: string[];
  copyText: string | null;
  reportIssue: ReportIssue | null;
  /** Index into the theme accents, or "danger". */
  colour: number | 'danger';
}

const quoted = (text: string) => `"${text}"`;

export function buildWordCards(vocabulary: Vocabulary, translation: { translation?: string; definition?: string } | undefined): WordCard[] {
  const synonyms = vocabulary.synonyms ?? [];
  const opposites = vocabulary.opposites ?? [];
  const examples = vocabulary.examples ?? [];
  const sourceText = vocabulary.sourceText ?? '';
  const definition = vocabulary.definition ?? '';
  const marked = [
    ...(synonyms.length > 0 ? [`\u2248 ${synonyms.join(' \u2022 ')}`] : []),
    ...(opposites.length > 0 ? [`\u2260 ${opposites.join(' \u2022 ')}`] : []),
  ];
  const synonymCopy = [
    ...(synonyms.length > 0 ? [synonyms.join(' \u2022 ')] : []),
    ...(opposites.length > 0 ? [`\u2260 ${opposites.join(' \u2022 ')}`] : []),
  ].join('\n');
  const definitionCopy = [definition, translation?.translation ?? '', translation?.definition ?? ''].filter((part) => part).join('\n');
  return [
    { key: 'sourceText', titleKey: 'detail.section.sourceText', body: sourceText ? quoted(sourceText) : '-', marked: [], copyText: sourceText || null, reportIssue: 'other', colour: 0 },
    {
      key: 'synonyms',
      titleKey: opposites.length > 0 ? 'detail.section.synonymsOpposites' : 'detail.section.synonyms',
      body: marked.length > 0 ? '' : '-',
      marked,
      copyText: synonymCopy || null,
      reportIssue: 'synonyms',
      colour: 2,
    },
    { key: 'examples', titleKey: 'detail.section.examples', body: examples.length > 0 ? examples.map(quoted).join('\n\n') : '-', marked: [], copyText: examples.length > 0 ? examples.join('\n\n') : null, reportIssue: 'example', colour: 3 },
    { key: 'logbook', titleKey: 'detail.section.logbook', body: '', marked: [], copyText: null, reportIssue: null, colour: 1 },
    { key: 'definition', titleKey: 'detail.section.definition', body: quoted(definition), marked: [], copyText: definitionCopy || null, reportIssue: 'definition', colour: 'danger' },
  ];
}

/** The definition card's hidden caption: the translation and "— " its definition; none when both are empty. */
export function definitionCaption(translation: { translation?: string; definition?: string } | undefined): string | null {
  const parts = [translation?.translation ?? '', translation?.definition ? `\u2014 ${translation.definition}` : ''].filter((part) => part);
  return parts.length > 0 ? parts.join(' ') : null;
}

/** "down" brings the previous card (cyclically) to the front, "up" the next one. */
export function stepFront(front: number, direction: 'up' | 'down', count: number = CARD_ORDER.length): number {
  return (front + (direction === 'up' ? 1 : -1) + count) % count;
}

/** The cards in drawing order, top to bottom: the four behind, then the front card. */
export function drawingOrder(front: number, count: number = CARD_ORDER.length): number[] {
  return [...Array.from({ length: count - 1 }, (_, k) => (front - (count - 1) + k + count * 2) % count), front];
}

export const WHEEL_STEP = 60;
export const WHEEL_QUIET_MS = 350;

/** Sums wheel deltas into steps: the sum restarts on a change of sign and after each step. */
export function createWheelStepper() {
  let sum = 0;
  let quietUntil = 0;
  return (deltaX: number, deltaY: number, now: number): 'up' | 'down' | null => {
    if (now < quietUntil) return null;
    const delta = Math.abs(deltaX) > Math.abs(deltaY) ? deltaX : deltaY;
    if (delta === 0) return null;
    if (Math.sign(delta) !== Math.sign(sum)) sum = 0;
    sum += delta;
    if (Math.abs(sum) < WHEEL_STEP) return null;
    const direction = sum > 0 ? 'up' : 'down';
    sum = 0;
    quietUntil = now + WHEEL_QUIET_MS;
    return direction;
  };
}

export interface SourceLine {
  icon: string;
  label: string;
  date: string | null;
  url: string | null;
}

const PLATFORM_ICONS: Readonly<Record<string, string>> = {
  youtube: 'youtube',
  medium: 'medium',
  wikipedia: 'wikipedia-w',
  appletv: 'apple',
  prime: 'amazon',
  netflix: 'tv',
  disney: 'tv',
  hbo: 'tv',
  substack: 'newspaper',
  bbc: 'newspaper',
};

export function formatCaptureDate(createdAt: string | undefined, language: string, now: Date = new Date()): string | null {
  const time = createdAt ? Date.parse(createdAt) : Number.NaN;
  if (Number.isNaN(time)) return null;
  const date = new Date(time);
  const options: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'short' };
  if (date.getFullYear() !== now.getFullYear()) options.year = 'numeric';
  return dateFormatIn(language, options).format(date);
}

/** The logbook's source line; none when the word has no capture date, platform, title or host. */
export function buildSourceLine(
  entry: Pick<UserVocabulary, 'createdAt' | 'sourcePlatform' | 'sourceTitle' | 'sourceHost' | 'sourceUrl'>,
  language: string,
  savedInApp: string,
  now: Date = new Date(),
): SourceLine | null {
  const platform = entry.sourcePlatform && entry.sourcePlatform !== 'other' ? entry.sourcePlatform : '';
  const title = entry.sourceTitle?.trim() ?? '';
  const host = (entry.sourceHost ?? '').replace(/^www\./i, '');
  const date = formatCaptureDate(entry.createdAt, language, now);
  if (!date && !platform && !title && !host) return null;
  const platformLabel = platform && isKnownPlatform(platform) ? PLATFORM_LABELS[platform] : '';
  const label = platform || title || host ? title || platformLabel || host : savedInApp;
  const icon = !platform && !title && !host ? 'bookmark' : platform ? (ownEntry(PLATFORM_ICONS, platform) ?? 'globe') : 'globe';
  return { icon, label, date, url: entry.sourceUrl?.trim() || null };
}
