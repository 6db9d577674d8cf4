import type { TFunction } from 'i18next';
import type { PhraseKind, PhraseLiteralness, PhraseRegister, PhraseRendering } from '@/api/phrasebook';

type Translate = TFunction<'phrasebook'> | ((key: string) => string);

export const registerLabel = (t: Translate, value: PhraseRegister): string => t(`register.${value}`);
export const literalnessLabel = (t: Translate, value: PhraseLiteralness): string => t(`literalness.${value}`);
export const kindLabel = (t: Translate, value: PhraseKind): string => t(`kind.${value}`);

/** "SET · EVERYDAY": the kind and register labels, upper-cased in the given locale. */
export function phraseMetaLine(t: Translate, kind: PhraseKind, register: PhraseRegister, locale?: string): string {
  return `${kindLabel(t, kind)} \u00b7 ${registerLabel(t, register)}`.toLocaleUpperCase(locale);
}

/** The rendering the learner practises: the one at the index, else the first, else none. */
export function selectedRendering(
  renderings: readonly PhraseRendering[] | null | undefined,
  selectedIndex: number | null | undefined,
): PhraseRendering | undefined {
  if (!renderings || renderings.length === 0) return undefined;
  const index = selectedIndex ?? 0;
  return (Number.isInteger(index) && index >= 0 ? renderings[index] : undefined) ?? renderings[0];
}

/** "DE  →  EN": the two language codes upper-cased. */
export function languagePairLine(source: string, target: string, locale?: string): string {
  return `${source.toLocaleUpperCase(locale)}  \u2192  ${target.toLocaleUpperCase(locale)}`;
}
