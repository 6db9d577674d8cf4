import { PlaceholderScreen } from '@/shell';

export default function ProtectedPracticesRoute() {
  return <PlaceholderScreen route="(protected)/practices" />;
}
