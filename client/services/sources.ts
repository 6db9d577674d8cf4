import type { SourcePlatform } from '../api/vocabulary/types';

type KnownPlatform = Exclude<SourcePlatform, 'other'>;

/** Display labels of the services a word can be captured from, in recognition order. */
export const PLATFORM_LABELS: Readonly<Record<KnownPlatform, string>> = {
  netflix: 'Netflix',
  youtube: 'YouTube',
  disney: 'Disney+',
  prime: 'Prime Video',
  hbo: 'HBO Max',
  appletv: 'Apple TV+',
  medium: 'Medium',
  substack: 'Substack',
  bbc: 'BBC',
  wikipedia: 'Wikipedia',
};

const PLATFORM_DOMAINS: ReadonlyArray<readonly [KnownPlatform, readonly string[]]> = [
  ['netflix', ['netflix.com']],
  ['youtube', ['youtube.com', 'youtube-nocookie.com', 'youtu.be']],
  ['disney', ['disneyplus.com']],
  ['prime', ['primevideo.com']],
  ['hbo', ['max.com', 'hbomax.com']],
  ['appletv', ['tv.apple.com']],
  ['medium', ['medium.com']],
  ['substack', ['substack.com']],
  ['bbc', ['bbc.com', 'bbc.co.uk']],
  ['wikipedia', ['wikipedia.org']],
];

export interface SourceDescription {
  sourceHost: string;
  sourcePlatform: SourcePlatform;
}

/** A host belongs to a domain when it is the domain or one of its subdomains. */
function hostMatches(host: string, domain: string): boolean {
  return host === domain || host.endsWith(`.${domain}`);
}

export function platformOfHost(host: string): SourcePlatform {
  const found = PLATFORM_DOMAINS.find(([, domains]) => domains.some((d) => hostMatches(host, d)));
  return found ? found[0] : 'other';
}

/** The host and the recognised service of a source address; null when it is not a usable address. */
export function describeSourceUrl(address: string | null | undefined): SourceDescription | null {
  if (!address) return null;
  let host: string;
  try {
    host = new URL(address).hostname.toLowerCase();
  } catch {
    return null;
  }
  if (!host) return null;
  return { sourceHost: host, sourcePlatform: platformOfHost(host) };
}

export interface CaptureSourceFields {
  sourcePlatform?: string | null;
  sourceTitle?: string | null;
  sourceHost?: string | null;
}

export function isKnownPlatform(platform: string): platform is KnownPlatform {
  return Object.hasOwn(PLATFORM_LABELS, platform);
}

/**
 * The name of a source platform in a list of sources: its service's label, `otherLabel` ("Other",
 * translated) for the rest of the web, and a code this build does not know with a capital first
 * letter, so every name in the list is cased alike.
 */
export function sourcePlatformName(platform: string, otherLabel: string, language: string): string {
  const code = platform.trim();
  if (code === '' || code === 'other') return otherLabel;
  if (isKnownPlatform(code)) return PLATFORM_LABELS[code];
  const [first = ''] = Array.from(code);
  return first.toLocaleUpperCase(language) + code.slice(first.length);
}

/** A short text naming where a word was captured, or null when nothing is known. */
export function describeCaptureSource(source: CaptureSourceFields): string | null {
  const platform = source.sourcePlatform ?? '';
  const label = platform && platform !== 'other' && isKnownPlatform(platform) ? PLATFORM_LABELS[platform] : '';
  const title = source.sourceTitle?.trim() ?? '';
  const host = (source.sourceHost ?? '').replace(/^www\./u, '');
  if (label && title) return `${label} · ${title}`;
  return title || label || host || null;
}
