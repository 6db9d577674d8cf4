import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { LOOKUP_GLASS_LEVELS, LOOKUP_SECTIONS, usePreferences, useUpdatePreferenceMutation, type LookupGlassLevel, type LookupSection } from '@/api/account';
import { SHEET_GLASS, withGlassAlpha } from '@/components';
import { RadioGroup, SectionTitle, typography, useTheme } from '@/design';
import { ChoiceTile, Muted, SettingRow, SwitchButton } from '../parts';
import { adoptLookupSections, DEFAULT_LOOKUP_SECTIONS, toggleLookupSection } from '../settingLists';
import { useAdoptOnce } from '../useAdoptOnce';

const SECTION_ICONS: Record<LookupSection, string> = {
  definition: 'book-open',
  translation: 'language',
  examples: 'quote-left',
  synonyms: 'equals',
  opposites: 'not-equal',
  formality: 'user-tie',
};
const BAR_WIDTHS = [92, 74, 88, 61, 85, 70, 45];

function GlassPreview({ level }: { level: LookupGlassLevel }) {
  const theme = useTheme();
  const glass = SHEET_GLASS[level];
  const blurred = glass.blur > 0;
  return (
    <div aria-hidden style={{ position: 'relative', height: 44, borderRadius: 8, overflow: 'hidden', backgroundColor: theme.colors.backgroundSunken, padding: '4px 6px', boxSizing: 'border-box' }}>
      {BAR_WIDTHS.map((width, index) => (
        <div
          key={index}
          style={{ width: `${width}%`, height: blurred ? 5 : 2, marginBottom: blurred ? 0 : 3, backgroundColor: theme.colors.ink, opacity: blurred ? 0.16 : 0.35, borderRadius: 1 }}
        />
      ))}
      <div style={{ position: 'absolute', left: 0, right: 0, top: 0, height: 15, backgroundColor: withGlassAlpha(theme.colors.background, glass.head) }} />
      <div style={{ position: 'absolute', left: 0, right: 0, bottom: 0, height: 29, backgroundColor: withGlassAlpha(theme.colors.background, glass.body[2] ?? 1) }} />
    </div>
  );
}

export function LookupSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { data: preferences } = usePreferences();
  const mutation = useUpdatePreferenceMutation();
  const [enabled, setEnabled] = useState<LookupSection[]>([...DEFAULT_LOOKUP_SECTIONS]);
  const [glass, setGlass] = useState<LookupGlassLevel>('frosted');
  const adopted = useAdoptOnce(preferences, (stored) => {
    const sections = adoptLookupSections(stored.lookupSections);
    if (sections) setEnabled(sections);
    if (stored.lookupGlass && LOOKUP_GLASS_LEVELS.includes(stored.lookupGlass)) setGlass(stored.lookupGlass);
  });
  const light = theme.scheme === 'light';
  const shownGlass = light ? 'solid' : glass;

  const toggle = (key: LookupSection) => {
    const next = toggleLookupSection(enabled, key);
    if (!next) return;
    setEnabled(next);
    mutation.mutate({ lookupSections: next });
  };

  return (
    <div data-testid="lookup-sheet" style={{ padding: '8px 16px 40px' }}>
      <SectionTitle sheetTitle title={t('lookupCard.sectionTitle')} locale={i18n.language} />
      <Muted style={{ marginBottom: 14 }}>{t('lookupCard.intro')}</Muted>
      <div style={{ ...theme.cardSurface(5), borderRadius: 20, padding: '6px 16px' }}>
        {LOOKUP_SECTIONS.map((key) => {
          const on = enabled.includes(key);
          const locked = on && enabled.length === 1;
          return (
            <SettingRow
              key={key}
              icon={SECTION_ICONS[key]}
              label={t(`lookupCard.sections.${key}.label`)}
              description={t(`lookupCard.sections.${key}.description`)}
              active={on}
              control={
                <SwitchButton
                  on={on}
                  label={t(`lookupCard.sections.${key}.label`)}
                  disabled={!adopted || locked}
                  hint={locked ? t('lookupCard.lastSectionHint') : undefined}
                  onToggle={() => toggle(key)}
                />
              }
            />
          );
        })}
      </div>
      <div style={{ marginTop: 24 }}>
        <SectionTitle title={t('lookupCard.glass.sectionTitle')} locale={i18n.language} />
      </div>
      <Muted style={{ marginBottom: 12 }}>{light ? t('lookupCard.glass.paperOnly') : t('lookupCard.glass.intro')}</Muted>
      <RadioGroup label={t('lookupCard.glass.sectionTitle')} style={{ display: 'flex', gap: 12 }}>
        {LOOKUP_GLASS_LEVELS.map((level) => (
          <ChoiceTile
            key={level}
            selected={shownGlass === level}
            label={t(`lookupCard.glass.levels.${level}.label`)}
            disabled={light || !adopted}
            onPress={() => {
              setGlass(level);
              mutation.mutate({ lookupGlass: level });
            }}
            style={{ flex: 1, minWidth: 0, opacity: light && level !== 'solid' ? 0.35 : 1 }}
          >
            <GlassPreview level={level} />
            <div style={{ marginTop: 6, fontSize: typography.size.micro, fontWeight: typography.weight.bold, letterSpacing: typography.tracking.wide }}>
              {t(`lookupCard.glass.levels.${level}.label`)}
            </div>
          </ChoiceTile>
        ))}
      </RadioGroup>
    </div>
  );
}
