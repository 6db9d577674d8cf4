export const PRODUCT_SITE_URL = 'https://quillo.app';
export const SCHEDULE_GUIDE_URL = PRODUCT_SITE_URL;
export const SAVE_WORDS_GUIDE_URL = `${PRODUCT_SITE_URL}/#how-to-add-vocabulary`;
export const CHROME_EXTENSION_URL: string | null = null;
export const SAFARI_EXTENSION_URL: string | null = null;

export type HowToSurface = 'desktop' | 'tablet' | 'phone';

export interface HowToMedia {
  surface: HowToSurface;
  videoUrl: string;
  posterUrl: string;
}

const DESKTOP_VIDEO_LANGUAGES = new Set(['fr', 'es']);

function media(surface: HowToSurface, language: string): HowToMedia {
  const base = `${PRODUCT_SITE_URL}/how-to-${surface}-${language}`;
  return { surface, videoUrl: `${base}.mp4`, posterUrl: `${base}-poster.jpg` };
}

function desktopLanguage(language: string | null | undefined): string {
  const code = (language ?? '').trim().toLowerCase();
  return DESKTOP_VIDEO_LANGUAGES.has(code) ? code : 'en';
}

export const SAVE_WORDS_VIDEO_URL = media('phone', 'en').videoUrl;

export function saveWordsDesktopVideoUrl(language: string | null | undefined): string {
  return media('desktop', desktopLanguage(language)).videoUrl;
}

/** The tablet video exists only in English. */
export function saveWordsTabletVideoUrl(): string {
  return media('tablet', 'en').videoUrl;
}

export function resolveSaveWordsMedia(
  isDesktop: boolean,
  isTablet: boolean,
  language: string | null | undefined,
  _region?: string | null,
): HowToMedia {
  if (isDesktop) return media('desktop', desktopLanguage(language));
  return media(isTablet ? 'tablet' : 'phone', 'en');
}
