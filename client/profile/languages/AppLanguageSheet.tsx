import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences, useUpdatePreferenceMutation, type Preferences } from '@/api/account';
import { isUnconfirmedWrite } from '@/api/core';
import { Icon, RadioGroup, SectionTitle, typography, useTheme } from '@/design';
import { resolveDeviceLocale, resolveSupportedInterfaceLocale, SUPPORTED_LANGUAGES } from '@/i18n';
import { ChoiceTile, DangerLine, Heading, Muted } from '../parts';
import { useAdoptOnce } from '../useAdoptOnce';

const FOLLOW_OPTIONS = [
  { key: 'system', icon: 'mobile-screen' },
  { key: 'native', icon: 'user' },
  { key: 'target', icon: 'graduation-cap' },
] as const;

/** The interface language a follow rule gives now, limited to the supported languages. */
export function followedLanguage(rule: string, preferences: Preferences | undefined, deviceLocale: string): string | undefined {
  return resolveSupportedInterfaceLocale(
    { appLanguage: rule, deviceLocale, nativeLanguage: preferences?.nativeLanguage, targetLanguage: preferences?.targetLanguage },
    SUPPORTED_LANGUAGES,
  );
}

export function AppLanguageSheet() {
  const { t, i18n } = useTranslation('profile');
  const theme = useTheme();
  const { data: preferences } = usePreferences();
  const mutation = useUpdatePreferenceMutation();
  const [choice, setChoice] = useState('system');
  useAdoptOnce(preferences, (stored) => setChoice(stored.appLanguage || 'system'));
  const deviceLocale = resolveDeviceLocale();
  // A failed save is told until the preferences, read again, hold the choice after all.
  const failed = mutation.isError && preferences?.appLanguage !== mutation.variables?.appLanguage;
  const pick = (value: string) => {
    setChoice(value);
    mutation.mutate({ appLanguage: value });
  };

  return (
    <div data-testid="app-language-sheet" style={{ padding: '8px 16px 24px', fontFamily: theme.fonts.base, color: theme.colors.ink }}>
      <SectionTitle sheetTitle title={t('appLanguageCard.sectionTitle')} locale={i18n.language} />
      <Muted>{t('appLanguageCard.intro')}</Muted>
      <Heading>{t('appLanguageCard.followsHeading')}</Heading>
      <RadioGroup label={t('appLanguageCard.followsHeading')} style={{ display: 'flex', flexDirection: 'column', gap: 10 }}>
        {FOLLOW_OPTIONS.map(({ key, icon }) => {
          const resolved = followedLanguage(key, preferences, deviceLocale);
          return (
            <ChoiceTile key={key} selected={choice === key} onPress={() => pick(key)} style={{ display: 'flex', alignItems: 'center', gap: 12, textAlign: 'left' }}>
              <Icon name={icon} size={16} />
              <span style={{ flex: 1, minWidth: 0 }}>
                <span style={{ display: 'block', fontWeight: typography.weight.medium }}>{t(`appLanguageOption.${key}`)}</span>
                <span style={{ display: '-webkit-box', WebkitLineClamp: 2, WebkitBoxOrient: 'vertical', overflow: 'hidden', fontSize: typography.size.caption, opacity: 0.5 }}>
                  {t(`appLanguageCard.descriptions.${key}`)}
                </span>
              </span>
              <span style={{ maxWidth: 96, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap', fontSize: typography.size.caption, opacity: 0.6 }}>
                {resolved ? t(`appLanguageOption.${resolved}`) : ''}
              </span>
            </ChoiceTile>
          );
        })}
      </RadioGroup>
      <Heading>{t('appLanguageCard.languagesHeading')}</Heading>
      <RadioGroup label={t('appLanguageCard.languagesHeading')} style={{ display: 'flex', flexWrap: 'wrap', gap: 10, justifyContent: 'space-between' }}>
        {SUPPORTED_LANGUAGES.map((code) => (
          <ChoiceTile key={code} selected={choice === code} onPress={() => pick(code)} style={{ width: '48%', textAlign: 'left', fontWeight: choice === code ? typography.weight.bold : typography.weight.regular }}>
            {t(`appLanguageOption.${code}`)}
          </ChoiceTile>
        ))}
      </RadioGroup>
      {failed && <DangerLine>{isUnconfirmedWrite(mutation.error) ? t('unconfirmed', { ns: 'errors' }) : t('appLanguageCard.saveFailed')}</DangerLine>}
      <div style={{ height: 24 }} />
    </div>
  );
}
