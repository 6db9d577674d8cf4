import { useTranslation } from 'react-i18next';

const formats = new Map<string, Intl.NumberFormat>();

/** One formatter per language and options: building one is far slower than using it. */
function numberFormat(language: string, options: Intl.NumberFormatOptions = {}): Intl.NumberFormat {
  const key = `${language} ${JSON.stringify(options)}`;
  let format = formats.get(key);
  if (!format) {
    format = new Intl.NumberFormat(language, options);
    formats.set(key, format);
  }
  return format;
}

/** A figure as the interface language writes it: "10,000" in English, "10.000" in German, "10 000" in Russian. */
export function formatNumber(value: number, language: string, options?: Intl.NumberFormatOptions): string {
  return numberFormat(language, options).format(value);
}

/**
 * A share given in per cent (0 to 100), rounded, with the language's sign and spacing: "73%" in
 * English, "73 %" in German and French, "%73" in Turkish.
 */
export function formatPercent(percent: number, language: string): string {
  return numberFormat(language, { style: 'percent', maximumFractionDigits: 0 }).format(percent / 100);
}

/** The parts of a per cent figure, for a screen that draws the sign apart from the number ("73" and a small "%"). */
export function percentParts(percent: number, language: string): Intl.NumberFormatPart[] {
  return numberFormat(language, { style: 'percent', maximumFractionDigits: 0 }).formatToParts(percent / 100);
}

/**
 * A number with decimals as the interface language writes it: "1.7" in English, "1,7" in German
 * and Russian.
 */
export function formatDecimal(value: number, language: string, fractionDigits: { min: number; max: number }): string {
  return formatNumber(value, language, { minimumFractionDigits: fractionDigits.min, maximumFractionDigits: fractionDigits.max });
}

/** The figure formats of the interface language in effect, for a screen to write its numbers with. */
export function useFigures() {
  const { i18n } = useTranslation();
  const language = i18n.language;
  return {
    language,
    number: (value: number, options?: Intl.NumberFormatOptions) => formatNumber(value, language, options),
    percent: (percent: number) => formatPercent(percent, language),
  };
}
