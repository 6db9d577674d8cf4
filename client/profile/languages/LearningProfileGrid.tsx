import { useTranslation } from 'react-i18next';
import { useLearningProfiles, useOnboardingOptions, useSwitchLearningProfileMutation } from '@/api/account';
import { anyLoadFailed, LoadFailedState, RefreshFailedNotice } from '@/components';
import { Icon, SheetTitle, typography, useTheme } from '@/design';
import { CenteredSpinner, ChoiceTile } from '../parts';
import { ownEntry } from '@/services';

const FLAG_COUNTRIES: Record<string, string> = { en: 'GB', tr: 'TR', de: 'DE', es: 'ES', fr: 'FR', it: 'IT', ja: 'JP', pt: 'PT', ru: 'RU', zh: 'CN' };

/** The flag of a language as two regional-indicator symbols; empty for a language without one. */
export function languageFlag(code: string): string {
  const country = ownEntry(FLAG_COUNTRIES, code);
  if (!country) return '';
  return String.fromCodePoint(...Array.from(country, (letter) => 0x1f1e6 + letter.charCodeAt(0) - 65));
}

export function LearningProfileGrid({ onSwitched }: { onSwitched: () => void }) {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const profiles = useLearningProfiles();
  const options = useOnboardingOptions();
  const switching = useSwitchLearningProfileMutation();

  // Without the learner's profiles every language would read as one to add: say the load failed.
  if (anyLoadFailed([profiles])) return <LoadFailedState loads={[profiles]} />;
  if (profiles.isPending) return <CenteredSpinner />;
  const list = profiles.data ?? [];
  const active = list.find((profile) => profile.isDefault);
  const known = new Set(list.map((profile) => profile.targetLanguage));
  const addable = (options.data?.targetLanguages ?? []).map((option) => option.code).filter((code) => !known.has(code));

  const choose = (language: string) => {
    if (switching.isPending) return;
    if (language === active?.targetLanguage) {
      onSwitched();
      return;
    }
    switching.mutateAsync(language).then(onSwitched, () => undefined);
  };

  const tile = (language: string, mark: 'radio' | 'plus', isActive: boolean, parked: boolean) => (
    <ChoiceTile
      key={`${mark}-${language}`}
      role="button"
      selected={isActive}
      disabled={switching.isPending}
      label={t(`language.${language}`)}
      testId={`${mark === 'plus' ? 'add' : 'profile'}-tile-${language}`}
      onPress={() => choose(language)}
      style={{ width: '30%', minHeight: 72, display: 'flex', flexDirection: 'column', justifyContent: 'space-between', textAlign: 'left' }}
    >
      <span style={{ display: 'flex', justifyContent: 'space-between', width: '100%' }}>
        {mark === 'radio' ? (
          <span aria-hidden style={{ width: 13, height: 13, borderRadius: 7, border: `1.5px solid ${theme.colors.ink}`, display: 'flex', alignItems: 'center', justifyContent: 'center', boxSizing: 'border-box' }}>
            {isActive && <span style={{ width: 5, height: 5, borderRadius: 3, backgroundColor: theme.colors.ink }} />}
          </span>
        ) : (
          <Icon name="plus" size={10} opacity={0.2} />
        )}
        <span aria-hidden>{languageFlag(language)}</span>
      </span>
      <span style={{ fontSize: typography.size.micro, fontWeight: isActive ? typography.weight.bold : typography.weight.regular, opacity: isActive ? 1 : 0.5 }}>
        {t(`language.${language}`)}
      </span>
      {parked && <span style={{ fontSize: 8, fontWeight: typography.weight.black, color: theme.colors.warning }}>{t('profiles.archived')}</span>}
    </ChoiceTile>
  );

  return (
    <div data-testid="learning-profile-grid">
      <RefreshFailedNotice loads={[profiles, options]} style={{ marginBottom: 16 }} />
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>
        {list.map((profile) => tile(profile.targetLanguage, 'radio', profile === active, profile.archivedAt !== null))}
      </div>
      {addable.length > 0 && (
        <>
          <div style={{ margin: '20px 0 10px', fontSize: 10, letterSpacing: 2, fontWeight: typography.weight.bold, color: theme.colors.ink, ...theme.emboss() }}>
            {t('profiles.addSectionTitle').toLocaleUpperCase(i18n.language)}
          </div>
          <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>{addable.map((language) => tile(language, 'plus', false, false))}</div>
        </>
      )}
    </div>
  );
}

export function LearningProfilesSheet({ onSwitched }: { onSwitched: () => void }) {
  const { t } = useTranslation('profile');
  const theme = useTheme();
  return (
    <div data-testid="profiles-sheet" style={{ padding: '20px 16px 40px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SheetTitle role="heading" aria-level={2} style={{ fontSize: typography.size.title, fontWeight: typography.weight.black }}>
        {t('profiles.title')}
      </SheetTitle>
      <div style={{ fontSize: typography.size.caption, opacity: 0.55, margin: '6px 0 16px' }}>{t('profiles.caption')}</div>
      <LearningProfileGrid onSwitched={onSwitched} />
    </div>
  );
}
