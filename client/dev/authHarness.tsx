// Development page for the sign-in and session code in a real browser (Playwright drives it).
// It uses the client's real modules and nothing else; the product bundle never includes it.
// Query: `?lang=xx` sets the interface language sent to the provider.
// Served as "/callback" too (see vite.config.ts), where it hands the pop-up's return to its opener.
import { StrictMode, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { logout, relayPopupReturn, SignInError, useAuth, useAuthSession, useAuthStore } from '../api/auth';
import { fetchPreferences } from '../api/account';
import { ApiQueryProvider, apiClient, resolveErrorMessage, setAcceptLanguageProvider, toApiError } from '../api/core';

const language = new URLSearchParams(window.location.search).get('lang');
if (language) setAcceptLanguageProvider(() => language);

/** Without the message tables the built-in English texts show. */
const keyOnly = (key: string) => key;

function describeError(error: unknown): string {
  if (error instanceof SignInError) return error.code;
  return resolveErrorMessage(toApiError(error), keyOnly);
}

function Harness() {
  const { user, isLoading } = useAuth();
  const session = useAuthSession();
  const [result, setResult] = useState('');

  const loadPreferences = async () => {
    setResult('loading');
    try {
      const preferences = await fetchPreferences(apiClient);
      setResult(`preferences: ${preferences.targetLanguage ?? '-'}`);
    } catch (error) {
      setResult(`error: ${describeError(error)}`);
    }
  };

  return (
    <main>
      <h1>Sign-in harness</h1>
      <p data-testid="status">{isLoading ? 'loading' : user ? `signed in as ${user.email ?? user.id}` : 'signed out'}</p>
      <p data-testid="ready">{session.isReady ? 'ready' : 'preparing'}</p>
      <p data-testid="error">{session.error ? describeError(session.error) : ''}</p>
      <button type="button" disabled={!session.isReady} onClick={() => void session.login()}>
        Sign in
      </button>
      <button type="button" disabled={!session.isReady} onClick={() => void session.register()}>
        Register
      </button>
      <button type="button" onClick={() => void loadPreferences()}>
        Load preferences
      </button>
      <button type="button" onClick={() => void logout()}>
        Log out
      </button>
      <p data-testid="result">{result}</p>
    </main>
  );
}

const container = document.getElementById('root');
const isPopupReturn = window.location.pathname === '/callback' && relayPopupReturn();
if (container && !isPopupReturn) {
  useAuthStore.getState().hydrate();
  createRoot(container).render(
    <StrictMode>
      <ApiQueryProvider>
        <Harness />
      </ApiQueryProvider>
    </StrictMode>,
  );
}
