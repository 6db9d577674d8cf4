import { AnimatePresence, motion } from 'motion/react';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { CONTENT_MAX_WIDTH, useEscapeKey, useFocusTrap, useTheme } from '@/design';
import { COUNTRIES, findCountry, searchCountries } from './countries';
import { OnboardingOptionCard } from './OnboardingOptionCard';
import { SingleChoiceList, textFieldStyle } from './StepContents';

const PICKER_RESULT_LIMIT = 60;

interface CountryPickerProps {
  visible: boolean;
  current: string | null;
  onPick: (code: string) => void;
  onClose: () => void;
}

function CountryPicker({ visible, current, onPick, onClose }: CountryPickerProps) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  const [query, setQuery] = useState('');
  const layer = useRef<HTMLDivElement>(null);
  const search = useRef<HTMLInputElement>(null);
  useEscapeKey(visible, onClose);
  // The picker covers the step: the keyboard stays in it and goes back to its opener after.
  useFocusTrap(visible, layer, search);
  const results = searchCountries(query).slice(0, PICKER_RESULT_LIMIT);
  const pick = (code: string) => {
    setQuery('');
    onPick(code);
  };
  return (
    <AnimatePresence>
      {visible ? (
        <motion.div
          key="country-picker"
          ref={layer}
          role="dialog"
          aria-modal
          aria-label={t('country.search')}
          data-testid="country-picker"
          initial={{ y: '100%' }}
          animate={{ y: 0 }}
          exit={{ y: '100%' }}
          transition={{ type: 'tween', duration: 0.22 }}
          style={{ position: 'fixed', inset: 0, zIndex: 50, background: theme.colors.background, display: 'flex', justifyContent: 'center' }}
        >
          <div style={{ width: '100%', maxWidth: CONTENT_MAX_WIDTH, display: 'flex', flexDirection: 'column', padding: '48px 16px 16px', boxSizing: 'border-box', gap: 12 }}>
            <div style={{ display: 'flex', gap: 12, alignItems: 'center' }}>
              <input
                ref={search}
                type="search"
                value={query}
                onChange={(event) => setQuery(event.target.value)}
                placeholder={t('country.search')}
                aria-label={t('country.search')}
                style={{ ...textFieldStyle(theme), flex: 1 }}
              />
              <button
                type="button"
                onClick={onClose}
                style={{ background: 'none', border: 'none', color: theme.colors.ink, fontFamily: theme.fonts.base, fontSize: 15, cursor: 'pointer', padding: 8 }}
              >
                {t('close')}
              </button>
            </div>
            <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', display: 'flex', flexDirection: 'column', gap: 8, padding: '4px 4px 12px' }}>
              <SingleChoiceList
                choices={results.map((country) => ({ code: country.code, label: country.name, meta: country.code, leading: country.flag }))}
                selected={current}
                onSelect={pick}
              />
            </div>
          </div>
        </motion.div>
      ) : null}
    </AnimatePresence>
  );
}

export function CountryChooser({ country, onChange }: { country: string | null; onChange: (code: string) => void }) {
  const theme = useTheme();
  const { t } = useTranslation('onboarding');
  const [open, setOpen] = useState(false);
  const chosen = findCountry(country);
  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 10 }}>
      {chosen ? (
        <OnboardingOptionCard label={chosen.name} meta={chosen.code} leading={chosen.flag} selected disabled={false} onPress={() => setOpen(true)} />
      ) : null}
      <button
        type="button"
        onClick={() => setOpen(true)}
        style={{
          alignSelf: 'flex-start',
          background: 'none',
          border: 'none',
          padding: '6px 0',
          color: theme.colors.ink,
          textDecoration: 'underline',
          fontFamily: theme.fonts.base,
          fontSize: 15,
          cursor: 'pointer',
        }}
      >
        {chosen ? t('country.change') : t('country.choose')}
      </button>
      <span style={{ fontSize: 12, color: theme.colors.inkMuted }}>{t('country.countTotal', { count: COUNTRIES.length })}</span>
      <CountryPicker
        visible={open}
        current={chosen?.code ?? null}
        onClose={() => setOpen(false)}
        onPick={(code) => {
          onChange(code);
          setOpen(false);
        }}
      />
    </div>
  );
}
