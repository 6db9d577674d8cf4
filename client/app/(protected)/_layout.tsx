import { ProtectedLayout } from '@/shell/ProtectedLayout';

export default ProtectedLayout;
