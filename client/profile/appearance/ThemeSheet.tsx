import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useUpdatePreferenceMutation } from '@/api/account';
import { isUnconfirmedWrite } from '@/api/core';
import {
  BRAND_MARK_KEYS,
  BrandMark,
  Icon,
  isPaletteKey,
  PALETTE_KEYS,
  PALETTES,
  RadioGroup,
  SectionTitle,
  typography,
  useBoxWidth,
  useRevealOnShow,
  useTheme,
  type SchemeColors,
} from '@/design';
import { THEME_MODES, usePendingThemeSave, useThemeStore, type ThemeMode, type ThemePreferencePatch, type ThemeSettings } from '@/stores';
import { ChoiceTile, Heading, Muted } from '../parts';

const MODE_ICONS: Record<ThemeMode, string> = { light: 'sun', dark: 'moon', system: 'circle-half-stroke' };
const GRID_GAP = 12;

/** Whether any of `chosen` is still pending with the value chosen. */
function stillPending(pending: ThemePreferencePatch, chosen: ThemePreferencePatch): boolean {
  const waiting: Record<string, unknown> = { ...pending };
  return Object.entries(chosen).some(([key, value]) => waiting[key] === value);
}

/**
 * Applies a choice on this device at once, keeps it there as pending and saves it; an unsaved
 * choice stays pending. A failed save is told only once the pending choice is kept (or known
 * not to be), so the screen never promises a retry that a restart would forget, and only while
 * the choice is still pending: once a retry stored it, or a fetch found it stored, it is done.
 */
function useThemeChoice() {
  const setTheme = useThemeStore((state) => state.setTheme);
  const mutation = useUpdatePreferenceMutation();
  // Whether the latest choice is kept on the device; null while it is being written.
  const [kept, setKept] = useState<boolean | null>(true);
  const [chosen, setChosen] = useState<ThemePreferencePatch>({});
  const pending = usePendingThemeSave((state) => stillPending(state.fields, chosen));
  const latest = useRef(0);
  const choose = (local: Partial<ThemeSettings>, fields: ThemePreferencePatch) => {
    setTheme(local);
    const choice = ++latest.current;
    setChosen(fields);
    setKept(null);
    void usePendingThemeSave
      .getState()
      .begin(fields)
      .then((stored) => {
        if (latest.current === choice) setKept(stored);
      });
    // mutateAsync settles even when the sheet has closed, so the pending mark is always updated.
    mutation.mutateAsync(fields).then(
      () => usePendingThemeSave.getState().settle(fields),
      () => usePendingThemeSave.getState().fail(),
    );
  };
  return {
    choose,
    failed: mutation.isError && kept !== null && pending,
    // The service may hold the choice already: that is not told as a failure.
    unconfirmed: isUnconfirmedWrite(mutation.error),
    keptForRetry: kept !== false,
  };
}

const FAILURE_TEXTS = {
  failed: { kept: 'themeCard.saveFailed', hereOnly: 'themeCard.saveFailedHereOnly' },
  unconfirmed: { kept: 'themeCard.saveUnconfirmed', hereOnly: 'themeCard.saveUnconfirmedHereOnly' },
} as const;

function PaletteSwatches({ colors, dim }: { colors: SchemeColors; dim?: boolean }) {
  const accent = colors.accents[0]?.fill ?? colors.ink;
  return (
    <div style={{ display: 'flex', gap: 4, opacity: dim ? 0.5 : 1 }}>
      {[colors.background, accent, colors.ink].map((fill, index) => (
        <span key={index} style={{ width: 8, height: 8, borderRadius: 4, backgroundColor: fill, border: '0.5px solid rgba(0,0,0,0.2)' }} />
      ))}
    </div>
  );
}

function PalettePreview({ colors }: { colors: SchemeColors }) {
  const accent0 = colors.accents[0]?.fill ?? colors.ink;
  const accent1 = colors.accents[1]?.fill ?? accent0;
  return (
    <div aria-hidden style={{ height: 72, borderRadius: 10, backgroundColor: colors.background, padding: 6, boxSizing: 'border-box', display: 'flex', flexDirection: 'column', gap: 5 }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 4 }}>
        <span style={{ width: 6, height: 6, borderRadius: 3, backgroundColor: accent0 }} />
        <span style={{ flex: 1, height: 4, borderRadius: 2, backgroundColor: colors.inkFaint }} />
      </div>
      <div style={{ display: 'flex', gap: 6, flex: 1 }}>
        <div style={{ flex: 1, borderRadius: 6, backgroundColor: colors.backgroundRaised, padding: 5, display: 'flex', flexDirection: 'column', gap: 4 }}>
          <span style={{ width: '50%', height: 4, borderRadius: 2, backgroundColor: accent0 }} />
          <span style={{ width: '70%', height: 4, borderRadius: 2, backgroundColor: colors.ink }} />
        </div>
        <span style={{ width: 28, height: 28, borderRadius: 6, backgroundColor: accent1, alignSelf: 'flex-end' }} />
      </div>
    </div>
  );
}

export function ThemeSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const mode = useThemeStore((state) => state.mode);
  const palette = useThemeStore((state) => state.palette);
  const brandMark = useThemeStore((state) => state.brandMark);
  const { choose, failed, unconfirmed, keptForRetry } = useThemeChoice();
  const { ref: gridRef, width: gridWidth = 0 } = useBoxWidth<HTMLDivElement>();
  const variantOf = (key: keyof typeof PALETTES) => (theme.scheme === 'light' ? PALETTES[key].light : PALETTES[key].dark);
  const currentKey = isPaletteKey(palette) ? palette : 'americana';
  const current = variantOf(currentKey);
  const tileWidth = gridWidth > 0 ? (gridWidth - GRID_GAP) / 2 : '47%';
  const failureText = failed ? t(FAILURE_TEXTS[unconfirmed ? 'unconfirmed' : 'failed'][keptForRetry ? 'kept' : 'hereOnly']) : null;
  // The box sits under the marks, below the fold of a phone when a mode or palette was tapped.
  const failureRef = useRevealOnShow<HTMLDivElement>(failureText);

  return (
    <div data-testid="theme-sheet" style={{ padding: '20px 16px 140px' }}>
      <SectionTitle sheetTitle title={t('themeCard.sectionTitle')} locale={i18n.language} />
      <Heading>{t('themeCard.appTheme')}</Heading>
      <RadioGroup label={t('themeCard.appTheme')} style={{ display: 'flex', gap: 8 }}>
        {THEME_MODES.map((key) => (
          <ChoiceTile
            key={key}
            selected={mode === key}
            label={t(`themeCard.modes.${key}`)}
            onPress={() => choose({ mode: key }, { themeMode: key })}
            style={{ flex: 1, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 6, ...(mode === key ? { border: `1px solid ${theme.colors.ink}` } : {}) }}
          >
            <Icon name={MODE_ICONS[key]} size={18} opacity={mode === key ? 1 : 0.6} />
            <span style={{ fontSize: typography.size.caption, opacity: mode === key ? 1 : 0.6 }}>{t(`themeCard.modes.${key}`)}</span>
          </ChoiceTile>
        ))}
      </RadioGroup>

      <Heading>{t('themeCard.colorPalette')}</Heading>
      <div
        data-testid="current-palette"
        style={{ ...theme.cardSurface(0), borderRadius: 14, padding: 12, display: 'flex', alignItems: 'center', gap: 12, marginBottom: 14 }}
      >
        <div style={{ display: 'flex', gap: 4 }}>
          {[current.background, current.backgroundRaised, current.accents[0]?.fill ?? current.ink, current.ink].map((fill, index) => (
            <span key={index} style={{ width: 20, height: 20, borderRadius: 10, backgroundColor: fill, border: `0.5px solid ${theme.colors.inkFaint}` }} />
          ))}
        </div>
        <div style={{ flex: 1, fontFamily: theme.fonts.base, color: theme.colors.ink }}>
          <div style={{ fontWeight: typography.weight.bold }}>{t(`themeCard.palettes.${currentKey}`)}</div>
          <Muted>{t('themeCard.current')}</Muted>
        </div>
        <Icon name="check" color={theme.accentAt(0).fill} />
      </div>
      <div ref={gridRef}>
        <RadioGroup label={t('themeCard.colorPalette')} style={{ display: 'flex', flexWrap: 'wrap', gap: GRID_GAP }}>
          {PALETTE_KEYS.map((key) => {
            const colors = variantOf(key);
            const selected = palette === key;
            const accent = colors.accents[0] ?? { fill: colors.ink, ink: colors.background };
            return (
              <ChoiceTile
                key={key}
                selected={selected}
                label={t(`themeCard.palettes.${key}`)}
                testId={`palette-${key}`}
                onPress={() => choose({ palette: key }, { colorPalette: key })}
                style={{
                  width: tileWidth,
                  position: 'relative',
                  backgroundColor: colors.backgroundRaised,
                  border: selected ? `1px solid ${accent.fill}` : `0.2px solid ${colors.inkFaint}`,
                  transform: selected ? 'translateY(4px)' : undefined,
                  textAlign: 'left',
                }}
              >
                <PalettePreview colors={colors} />
                <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', marginTop: 8, color: colors.ink }}>
                  <span style={{ fontSize: typography.size.caption, fontWeight: typography.weight.bold }}>{t(`themeCard.palettes.${key}`)}</span>
                  <PaletteSwatches colors={colors} dim={!selected} />
                </div>
                {selected && (
                  <span
                    data-testid="palette-selected"
                    style={{ position: 'absolute', top: -6, right: -6, width: 18, height: 18, borderRadius: 9, backgroundColor: accent.fill, display: 'flex', alignItems: 'center', justifyContent: 'center' }}
                  >
                    <Icon name="check" size={11} color={accent.ink} />
                  </span>
                )}
              </ChoiceTile>
            );
          })}
        </RadioGroup>
      </div>

      <Heading>{t('themeCard.brandMark')}</Heading>
      <Muted style={{ marginBottom: 12 }}>{t('themeCard.brandMarkHint')}</Muted>
      <RadioGroup label={t('themeCard.brandMark')} style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
        {BRAND_MARK_KEYS.map((key) => (
          <ChoiceTile
            key={key}
            selected={brandMark === key}
            label={t(`themeCard.brandMarks.${key}`)}
            onPress={() => choose({ brandMark: key }, { brandMark: key })}
            style={{ flex: '1 0 17%', display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 6 }}
          >
            <BrandMark size={38} variant={key} />
            <span style={{ fontSize: typography.size.micro, opacity: brandMark === key ? 1 : 0.6, textAlign: 'center' }}>
              {t(`themeCard.brandMarks.${key}`)}
            </span>
          </ChoiceTile>
        ))}
      </RadioGroup>
      {failureText && (
        <div ref={failureRef} role="alert" data-testid="theme-save-failed" style={{ marginTop: 16, scrollMarginBottom: 24, padding: 12, borderRadius: 12, backgroundColor: theme.colors.backgroundSunken, color: theme.colors.danger, fontFamily: theme.fonts.base, fontSize: typography.size.caption }}>
          {failureText}
        </div>
      )}
    </div>
  );
}
