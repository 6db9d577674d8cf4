import { useTranslation } from 'react-i18next';
import { Navigate, useNavigate, useSearchParams } from 'react-router';
import { useAuth } from '../api/auth';
import { Icon, useTheme } from '../design';
import { webAddressOrUndefined } from '../services/webAddress';
import { LookupView } from './LookupView';

export interface ShareScreenInput {
  text: string;
  word: string | undefined;
  sourceUrl: string | null;
}

/** The share route's parameters; a source of any scheme but http(s) is dropped. */
export function readShareParams(params: URLSearchParams): ShareScreenInput {
  const word = params.get('word');
  return {
    text: (params.get('text') ?? '').trim(),
    word: word ? word : undefined,
    sourceUrl: webAddressOrUndefined(params.get('url')) ?? null,
  };
}

/** The route "share": the page lookup of a text another application shared. */
export function ShareScreen() {
  const { user, isLoading } = useAuth();
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const theme = useTheme();
  const { t } = useTranslation('share');
  if (isLoading) return null;
  if (!user) return <Navigate to="/login" replace />;
  const { text, word, sourceUrl } = readShareParams(params);
  const close = () => {
    if (window.history.length > 1) void navigate(-1);
    else void navigate('/(protected)', { replace: true });
  };
  return (
    <div style={{ padding: '0 16px', color: theme.colors.ink }}>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', padding: '12px 0' }}>
        <strong style={{ fontSize: 13, letterSpacing: 1 }}>{t('header')}</strong>
        <button type="button" aria-label={t('close', { ns: 'common' })} onClick={close}>
          <Icon name="xmark" size={16} />
        </button>
      </div>
      {text ? (
        <LookupView sourceText={text} sourceUrl={sourceUrl} {...(word ? { initialWord: word } : {})} />
      ) : (
        <p style={{ textAlign: 'center', marginTop: 48 }}>{t('noTextShared')}</p>
      )}
    </div>
  );
}
